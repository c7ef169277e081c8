/*
 * Checks how the four popup kinds open, block their buttons, close and stack up, and how the
 * factories fail without a usable template. Opening hides the animated node for a frame and then
 * slides it in from above; closing blocks the buttons, slides the node down and runs a completion,
 * which is what destroys the popup. The tests count frames to look at the middle and the end of
 * these slides. The helpers hide the different member names of the kinds, so one loop can serve
 * them all.
 */
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "tests/framework/Popup/PopUpFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using testing::PopUpFixture;

// One popup kind as a test sees it: how to open it, its backdrop's full alpha and the buttons it blocks.
struct Kind {
    const char* Name;
    std::function<PopUpBase&(PopUpFixture&)> Open;
    float FullBackdropAlpha;
};

class PopUpBaseTest : public PopUpFixture {
protected:
    // Tries the kinds in turn. The last cast is to a reference, so a popup of an unknown kind
    // throws std::bad_cast instead of returning null.
    static const widgets::Widget* Backdrop(PopUpBase& popup) {
        if (auto* text = dynamic_cast<TextPopUp*>(&popup))
            return text->Background.Get();
        if (auto* image = dynamic_cast<ImagePopUp*>(&popup))
            return image->Background.Get();
        if (auto* input = dynamic_cast<InputPopUp*>(&popup))
            return input->Background.Get();
        return dynamic_cast<SimpleImagePopUp&>(popup).Background.Get();
    }

    // The input popup has no branch of its own and must match one of these casts, or the last one
    // throws. Entries may be empty where a popup lacks a button, so callers have to allow for
    // that.
    static std::vector<engine::Ref<engine::SceneObject>> Buttons(PopUpBase& popup) {
        if (auto* text = dynamic_cast<TextPopUpBase*>(&popup))
            return {text->OkButton, text->LaterButton, text->CancelButton, text->CrossCancel};
        if (auto* image = dynamic_cast<ImagePopUpBase*>(&popup))
            return {image->YesButton, image->LaterButton, image->CancelButton, image->CloseButton};
        auto& simple = dynamic_cast<SimpleImagePopUpBase&>(popup);
        return {simple.YesButton, simple.LaterButton, simple.CancelButton, simple.CancelCrossButton};
    }

    // Height of the sliding node: the screen height when it waits above, 0 when it is in place and
    // negative on its way out below.
    float NodeY(PopUpBase& popup) const {
        return popup.ObjectForOpenCloseAnimation()->GetTransform().LocalPosition().y;
    }

    static std::vector<Kind> Kinds() {
        // The downcast is valid because the tests pass `*this`, and their classes derive from
        // PopUpBaseTest.
        return {
            {"text", [](PopUpFixture& f) -> PopUpBase& { return static_cast<PopUpBaseTest&>(f).OpenText(); }, 0.5f},
            {"image", [](PopUpFixture& f) -> PopUpBase& { return static_cast<PopUpBaseTest&>(f).OpenImage(); }, 0.5f},
            {"input", [](PopUpFixture& f) -> PopUpBase& { return static_cast<PopUpBaseTest&>(f).OpenInput(); }, 1.f},
            {"simple image",
             [](PopUpFixture& f) -> PopUpBase& { return static_cast<PopUpBaseTest&>(f).OpenSimpleImage(); }, 0.5f}};
    }
};

TEST_F(PopUpBaseTest, EveryKindIsHiddenForAFrameThenSlidesInFromAboveWithItsBackdropOvershooting) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.Name);
        PopUpBase& popup = kind.Open(*this);
        const engine::Ref<PopUpBase> ref(&popup);
        engine::SceneObject* node = popup.ObjectForOpenCloseAnimation();
        EXPECT_FALSE(node->ActiveSelf());
        Frames(1);
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_FLOAT_EQ(NodeY(popup), static_cast<float>(engine::Screen::Height()));
        // Tracks the peak, because the backdrop rises above its full alpha on the way and comes
        // back to it by the end of the 40 frames; the final value alone would not show that.
        float highest = 0;
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            highest = std::max(highest, Backdrop(popup)->Alpha());
        }
        EXPECT_GT(highest, kind.FullBackdropAlpha);
        EXPECT_FLOAT_EQ(NodeY(popup), 0);
        EXPECT_FLOAT_EQ(Backdrop(popup)->Alpha(), kind.FullBackdropAlpha);
        // A button that is absent or inactive passes; one that can be seen must accept presses
        // again once the slide is over.
        EXPECT_TRUE(std::ranges::all_of(Buttons(popup), [&](const auto& button) {
            return !button || !button->ActiveSelf() || ColliderEnabled(button);
        }));
        engine::DestroyImmediate(&popup.GetSceneObject());
    }
}

// The completion deactivates and destroys the popup, as back navigation's does: it runs once, and the popup's
// ClosedEvent once, when its object goes.
TEST_F(PopUpBaseTest, ClosingBlocksEveryButtonSlidesDownAndCompletesOnce) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.Name);
        PopUpBase& popup = kind.Open(*this);
        const engine::Ref<PopUpBase> ref(&popup);
        int closed = 0;
        int completed = 0;
        popup.ClosedEvent.Add([&] { ++closed; });
        // Long enough for the opening slide to finish, so that closing starts from rest.
        RunSeconds(0.7);
        // The reference is captured by value and the counters by reference: the completion reaches
        // the popup through its own reference, and the counters outlive it.
        popup.Close([&, ref] {
            ++completed;
            ref->GetSceneObject().SetActive(false);
            engine::Destroy(&ref->GetSceneObject());
        });
        // No frame has run since Close, so the buttons must be blocked by the call itself and not
        // by a later update.
        for (const engine::Ref<engine::SceneObject>& button : Buttons(popup))
            EXPECT_FALSE(ColliderEnabled(button)) << (button ? button->Name() : "none");
        // Looks at the middle of the slide: after 18 frames the node is on its way down and the
        // completion has not run; 24 frames later both are over.
        Frames(18);
        EXPECT_LT(NodeY(popup), 0);
        EXPECT_LT(Backdrop(popup)->Alpha(), kind.FullBackdropAlpha);
        EXPECT_EQ(completed, 0);
        Frames(24);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(ref);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(PopUpBaseTest, InputOkFollowsTheTextUntilClosingBlocksIt) {
    InputPopUp& popup = OpenInput();
    ASSERT_TRUE(popup.BlockOkButtonIfEmpty = true);
    RunSeconds(0.7);
    EXPECT_FALSE(ColliderEnabled(popup.OkButton));
    // The OK button follows the text from frame to frame, so the change needs one frame to show.
    popup.Input->SetValue("Mia");
    Frames(1);
    EXPECT_TRUE(ColliderEnabled(popup.OkButton));
    popup.Close(nullptr);
    // The text is still "Mia", which would enable OK, so these frames show that a closing popup no
    // longer follows it.
    Frames(5);
    EXPECT_FALSE(ColliderEnabled(popup.OkButton));
    EXPECT_FALSE(ColliderEnabled(popup.LaterButton));
    EXPECT_FALSE(ColliderEnabled(popup.CancelButton));
    EXPECT_FALSE(ColliderEnabled(popup.CrossCancel));
}

TEST_F(PopUpBaseTest, WithoutSlidesATextPopUpShowsAfterFiftyMillisecondsAndClosesAtOnce) {
    PopUpBase::AnimateOpenClose = false;
    TextPopUp& popup = OpenText();
    const engine::Ref<TextPopUp> ref(&popup);
    auto* own = popup.GetSceneObject().GetComponent<widgets::Panel>();
    // The layout is active from the start but kept invisible through the alpha of its panels,
    // while the backdrop has its full alpha at once.
    EXPECT_TRUE(popup.PopUpLayout->ActiveSelf());
    EXPECT_EQ(own->Alpha, 0);
    EXPECT_EQ(popup.HeaderPanel->Alpha, 0);
    EXPECT_FLOAT_EQ(popup.Background->Alpha(), 0.5f);
    // Still hidden after two frames and visible after four, so the 50 ms delay ends between these
    // checks.
    Frames(2);
    EXPECT_EQ(own->Alpha, 0);
    Frames(2);
    EXPECT_EQ(own->Alpha, 1);
    EXPECT_EQ(popup.HeaderPanel->Alpha, 1);
    int completed = 0;
    popup.Close([&] { ++completed; });
    // No frame lies between the call and this check: without slides the completion runs inside
    // Close.
    EXPECT_EQ(completed, 1);
    Frames(1);
    // Close alone does not destroy the popup; that is left to the completion, and this one just
    // counts.
    EXPECT_TRUE(ref);
}

TEST_F(PopUpBaseTest, BackNavigationClosesTheTopPopUpFirstAndEachTakesTheNextFreeDepth) {
    TextPopUp& first = OpenText();
    ImagePopUp& second = OpenImage();
    const engine::Ref<PopUpBase> firstRef(&first);
    const engine::Ref<PopUpBase> secondRef(&second);
    const int firstDepth = first.GetSceneObject().GetComponent<widgets::Panel>()->Depth;
    // A text popup takes two depths, its own and the next one for its header, so the second popup
    // has to start above the header.
    EXPECT_EQ(first.HeaderPanel->Depth, firstDepth + 1);
    EXPECT_GT(second.GetSceneObject().GetComponent<widgets::Panel>()->Depth, first.HeaderPanel->Depth);
    RunSeconds(0.7);
    int closed = 0;
    second.ClosedEvent.Add([&] { ++closed; });
    Controller().GoBack();
    RunSeconds(0.7);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Page("Start").LivePopUpCount(), 1u);
    Controller().GoBack();
    RunSeconds(0.7);
    EXPECT_FALSE(firstRef);
    // Each back step was used up by a popup, so the app must not take the last one as a wish to
    // quit.
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(PopUpBaseTest, AFactoryWithoutItsTemplateOrKindLogsItAndAddsNothing) {
    struct Case {
        const char* Name;
        std::function<void(ApplicationBase&)> Break;
        std::function<PopUpBase*(NavigationControl&)> Create;
        const char* Logged;
    };
    // Either the template is missing, or it is a popup of another kind, as when the image template
    // points to the text one.
    const Case cases[] = {
        {"no text template", [](ApplicationBase& app) { app.PopUpTemplate = nullptr; },
         [](NavigationControl& page) -> PopUpBase* { return page.CreatePopUp(); },
         "CreatePopUp: PopUpTemplate is missing"},
        {"image template of another kind",
         [this](ApplicationBase& app) { app.ImagePopUpTemplate = engine::Ref<engine::SceneObject>(textTemplate); },
         [](NavigationControl& page) -> PopUpBase* { return page.CreateImagePopUp(); },
         "CreateImagePopUp: ImagePopUpTemplate has no ImagePopUpBase"},
        {"input template of another kind",
         [this](ApplicationBase& app) { app.InputPopUpTemplate = engine::Ref<engine::SceneObject>(imageTemplate); },
         [](NavigationControl& page) -> PopUpBase* { return page.CreateInputPopUp(); },
         "CreateInputPopUp: InputPopUpTemplate has no InputPopUpBase"},
        {"no simple-image template", [](ApplicationBase&) {},
         [](NavigationControl& page) -> PopUpBase* { return page.CreateSimpleImagePopUp(nullptr); },
         "CreateSimpleImagePopUp: the template is missing"},
    };
    // The broken templates stay broken for the cases that follow. This does no harm because each
    // case calls a different factory.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& app = dynamic_cast<ApplicationBase&>(*EntryPointBase::Current);
        c.Break(app);
        NavigationControl& page = Page("Start");
        // Counted before the call to show that a failed factory leaves no half-made object under
        // the page.
        const std::size_t children = page.GetSceneObject().ChildCount();
        engine::LogCapture log;
        EXPECT_EQ(c.Create(page), nullptr);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.Logged});
        EXPECT_EQ(page.GetSceneObject().ChildCount(), children);
        EXPECT_TRUE(page.PopUps.empty());
    }
}

} // namespace
} // namespace BrightloomLib
