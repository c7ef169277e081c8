/*
 * Checks how the popup kinds of PopUpFixture lay themselves out and how they take bad input. The
 * text tests cover font sizes, button rows and alignment, the image tests cover fitting to the
 * screen and missing resources, and the last test covers the character limit of the input field.
 * Several tests run a table of cases against one popup, so a case can depend on the state left by
 * the one before it, and the order of the rows matters.
 */
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "tests/framework/Popup/PopUpFixture.h"
#include "widgets/layout/WidgetAnchor.h"
#include "widgets/layout/WidgetStretch.h"
#include "widgets/text/Utf8.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using engine::Vector2;
using testing::PopUpFixture;

class PopUpKindsTest : public PopUpFixture {
protected:
    // The helpers dereference the component unchecked, so the button must have it. Size works only
    // for the text kinds, since the fixture gives a stretch to their buttons alone.
    static Vector2 Offset(const engine::Ref<engine::SceneObject>& button) {
        return button->GetComponent<widgets::WidgetAnchor>()->RelativeOffset;
    }
    static Vector2 Size(const engine::Ref<engine::SceneObject>& button) {
        return button->GetComponent<widgets::WidgetStretch>()->RelativeSize;
    }
    static int Width(const engine::Ref<engine::SceneObject>& button) {
        return button->GetComponent<widgets::Widget>()->Width;
    }
};

TEST_F(PopUpKindsTest, TextFontSizesFollowTheScreenHeight) {
    struct Case {
        int Width, Height;
        int Title, Message, Cancel, Later, Ok;
    };
    // The expected sizes are factors times a unit, cut to whole numbers. At 1080 x 1920 the unit
    // is 0.04 * 96 = 3.84, so 76, 72 and 69 fit factors of 20, 19 and 18 (76.8, 72.96 and 69.12).
    const Case cases[] = {
        {1920, 1080, 59, 56, 53, 59, 59},
        {1280, 800, 44, 41, 39, 44, 44},
        // Portrait: the unit is 0.04 of a twentieth of the height.
        {1080, 1920, 76, 72, 69, 76, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        // The screen is set before the popup is opened, and each case opens a new one, so this
        // tests the sizes at opening and not a reaction to a resize.
        engine::Screen::SetSize(c.Width, c.Height);
        TextPopUp& popup = OpenText();
        EXPECT_EQ(popup.Title->FontSize, c.Title);
        EXPECT_EQ(popup.Message->FontSize, c.Message);
        EXPECT_EQ(popup.CancelButtonLable->FontSize, c.Cancel);
        EXPECT_EQ(popup.LaterButtonLabel->FontSize, c.Later);
        EXPECT_EQ(popup.OkButtonLable->FontSize, c.Ok);
    }
    // The title's factor waits for the next recomputation, which any other factor starts.
    TextPopUp& popup = OpenText();
    // The screen is still 1080 x 1920 from the last case. A factor of 10 gives 10 * 3.84 = 38.4,
    // so both texts are expected at 38 once SetOkFontSize has recomputed them.
    popup.SetTitleFontSize(10);
    EXPECT_EQ(popup.Title->FontSize, 76);
    popup.SetOkFontSize(10);
    EXPECT_EQ(popup.Title->FontSize, 38);
    EXPECT_EQ(popup.OkButtonLable->FontSize, 38);
}

TEST_F(PopUpKindsTest, TextButtonsCountLaysOutOneToThreeAndIgnoresOtherCounts) {
    struct Case {
        int Count;
        bool OkLeft;
        bool Later, Cancel;
        Vector2 OkOffset, CancelOffset, OkSize;
    };
    // The rows run in order on one popup. Counts 0 and 4 must leave the row before them untouched,
    // flag included, so {0, true} repeats the offsets of {2, false}. With a count of 1 only OK is
    // centred, and the hidden Cancel keeps its 0.24 from earlier. For two and three buttons the
    // flag swaps the x signs of OK and Cancel.
    const Case cases[] = {
        {3, true, true, true, {0.32f, -0.3f}, {-0.32f, -0.3f}, {0.24f, 0.18f}},
        {3, false, true, true, {-0.32f, -0.3f}, {0.32f, -0.3f}, {0.24f, 0.18f}},
        {2, false, false, true, {-0.24f, -0.3f}, {0.24f, -0.3f}, {0.34f, 0.17f}},
        {0, true, false, true, {-0.24f, -0.3f}, {0.24f, -0.3f}, {0.34f, 0.17f}},
        {1, true, false, false, {0, -0.3f}, {0.24f, -0.3f}, {0.34f, 0.17f}},
        {4, true, false, false, {0, -0.3f}, {0.24f, -0.3f}, {0.34f, 0.17f}},
        // Two after one brings Cancel back.
        {2, true, false, true, {0.24f, -0.3f}, {-0.24f, -0.3f}, {0.34f, 0.17f}},
    };
    TextPopUp& popup = OpenText();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + (c.OkLeft ? " ok left" : " ok right"));
        popup.SetButtonsCount(c.Count, c.OkLeft);
        EXPECT_EQ(popup.LaterButton->ActiveSelf(), c.Later);
        EXPECT_EQ(popup.CancelButton->ActiveSelf(), c.Cancel);
        EXPECT_TRUE(popup.OkButton->ActiveSelf());
        EXPECT_EQ(Offset(popup.OkButton), c.OkOffset);
        EXPECT_EQ(Offset(popup.CancelButton), c.CancelOffset);
        EXPECT_EQ(Size(popup.OkButton), c.OkSize);
    }
}

TEST_F(PopUpKindsTest, TextSizeTypeAndAlignmentPlaceTheBodyAndTexts) {
    TextPopUp& popup = OpenText();
    popup.SetSizeType(TextPopupType::FullScreenPopup);
    // The popup's own field changes at once, while the body's stretch is checked only after a
    // frame has run.
    EXPECT_EQ(popup.PopupRelativeSize, Vector2(0.94f, 0.94f));
    auto* message = popup.Message->GetSceneObject().GetComponent<widgets::WidgetAnchor>();
    EXPECT_EQ(popup.Message->Pivot, widgets::WidgetPivot::Left);
    EXPECT_EQ(message->AnchorSide, widgets::WidgetAnchor::Side::Left);
    EXPECT_FLOAT_EQ(message->RelativeOffset.x, 0.1f);
    Frames(1);
    EXPECT_EQ(popup.PopUpWidget->GetSceneObject().GetComponent<widgets::WidgetStretch>()->RelativeSize,
              Vector2(0.94f, 0.94f));
    popup.SetTitleAlignment(widgets::TextAlignment::Right);
    EXPECT_EQ(popup.Title->Pivot, widgets::WidgetPivot::Right);
    // The side offset mirrors with the alignment: 0.1 from the left edge, -0.1 from the right, so
    // both move the text inwards.
    EXPECT_FLOAT_EQ(popup.Title->GetSceneObject().GetComponent<widgets::WidgetAnchor>()->RelativeOffset.x, -0.1f);
    EXPECT_THROW(popup.SetMessageAlignment(widgets::TextAlignment::Automatic), std::out_of_range);
    // The refused value is still what the getter gives, so the setter stores it before it throws.
    EXPECT_EQ(popup.MessageAlignment(), widgets::TextAlignment::Automatic);
    EXPECT_THROW(popup.SetSizeType(static_cast<TextPopupType>(7)), std::out_of_range);
    popup.SetMessageColorBlack(false);
    EXPECT_EQ(popup.Message->Color, engine::Color::White());
}

// 1024 x 512 on 1280 x 800 with a 5 % margin: 64 pixels each side, 1152 x 672 free, k = 1.125.
TEST_F(PopUpKindsTest, ImageButtonsShareThePictureWidthAndKeepTheirCollidersFitted) {
    engine::Screen::SetSize(1280, 800);
    ImagePopUp& popup = OpenImage();
    popup.Init(&MakeTexture(1024, 512));
    EXPECT_EQ(popup.Message->Width, 1152);
    EXPECT_EQ(popup.Message->Height, 576);
    struct Case {
        int Count;
        bool Yes, Cancel, Later;
        int Width;
    };
    // The picture is 1152 wide: two buttons get 576 each, three get 384 and four get 288. A single
    // button is sized as if there were two, and the width in the row for 0 is not checked.
    const Case cases[] = {
        {0, false, false, false, 0}, {1, true, false, false, 576}, {2, true, true, false, 576},
        {3, true, true, true, 384},  {4, true, true, true, 288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        popup.SetButtonsCount(c.Count);
        EXPECT_EQ(popup.YesButton->ActiveSelf(), c.Yes);
        EXPECT_EQ(popup.CancelButton->ActiveSelf(), c.Cancel);
        EXPECT_EQ(popup.LaterButton->ActiveSelf(), c.Later);
        if (!c.Yes)
            continue;
        EXPECT_EQ(Width(popup.YesButton), c.Width);
        // The height does not depend on the count: a fifth of the picture's 576 is 115.2, cut to
        // 115.
        EXPECT_EQ(popup.YesButton->GetComponent<widgets::Widget>()->Height, 115);
        EXPECT_FLOAT_EQ(popup.YesButton->GetComponent<engine::BoxCollider>()->Size.x, static_cast<float>(c.Width));
        EXPECT_EQ(popup.YesButton->GetComponent<widgets::WidgetAnchor>()->AnchorSide,
                  c.Count == 1 ? widgets::WidgetAnchor::Side::Bottom : widgets::WidgetAnchor::Side::BottomLeft);
    }
    // A resize fits picture and buttons again: 1728 x 888 free at 1920 x 1080, k = 1.6875.
    engine::Screen::SetSize(1920, 1080);
    // Four buttons are still set from the last case, so each gets 1728 / 4 = 432. No frame is run
    // in between, so the refit has to happen within SetSize.
    EXPECT_EQ(popup.Message->Width, 1728);
    EXPECT_EQ(popup.Message->Height, 864);
    EXPECT_EQ(Width(popup.YesButton), 432);
}

// Reports every shader as missing, so the failure path can be tested whatever shaders are present.
class NoShaderImagePopUp : public ImagePopUp {
protected:
    bool ShaderAvailable(const std::string&) const override { return false; }
};

TEST_F(PopUpKindsTest, ImageFailuresAreLoggedAndLeaveThePopUpUsable) {
    engine::LogCapture log;
    ImagePopUp& popup = OpenImage();
    // The whole list of errors is compared, so a second message would fail the test as well. The
    // button count of 2 must take effect although there is no picture.
    popup.Init(nullptr, 2);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"ImagePopUp: the picture texture is missing"});
    EXPECT_TRUE(popup.CancelButton->ActiveSelf());
    EXPECT_FALSE(popup.Message->Texture);

    // Without its shader the picture is not set; the buttons are.
    engine::SceneObject& object = engine::SceneObject::Create("NoShader");
    // The object is put together while inactive and switched on once its Refs are set, so
    // activation meets a wired popup.
    object.SetActive(false);
    object.AddComponent<widgets::Panel>();
    auto& noShader = object.AddComponent<NoShaderImagePopUp>();
    engine::SceneObject& picture = engine::SceneObject::Create("Picture", &object);
    noShader.Message = engine::Ref<widgets::TextureWidget>(&picture.AddComponent<widgets::TextureWidget>());
    engine::SceneObject& yes = engine::SceneObject::Create("Yes", &picture);
    yes.AddComponent<widgets::Widget>();
    noShader.YesButton = engine::Ref<engine::SceneObject>(&yes);
    object.SetActive(true);
    noShader.Init(&MakeTexture(64, 32), 1);
    EXPECT_FALSE(noShader.Message->Texture);
    EXPECT_TRUE(yes.ActiveSelf());
    // One button takes half the picture's width, so 50 means the picture still counts as 100 wide
    // and took no size from the 64 x 32 texture.
    EXPECT_EQ(yes.GetComponent<widgets::Widget>()->Width, 50);

    // Without a panel the popup neither opens nor follows its backdrop.
    log.Clear();
    // The panel is removed from the template, so the popup opened next is made without one. SetUp
    // builds new templates for each test, so the change stays in this one.
    engine::DestroyImmediate(imageTemplate->GetComponent<widgets::Panel>());
    ImagePopUp& inert = OpenImage();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"ImagePopUp: the template has no Panel on its root object"});
    inert.Background->SetAlpha(0.25f);
    // After 0.7 seconds there is still no Storyboard and the alpha set by hand is unchanged, so no
    // opening animation has run.
    RunSeconds(0.7);
    EXPECT_EQ(inert.GetSceneObject().GetComponent<Storyboard>(), nullptr);
    EXPECT_FLOAT_EQ(inert.Background->Alpha(), 0.25f);
}

TEST_F(PopUpKindsTest, APasteBeyondTheCharacterLimitIsCutInWholeCharacters) {
    InputPopUp& popup = OpenInput();
    RunSeconds(0.7);
    popup.Input->SetSelected(true);
    std::string pasted;
    // Characters of two, four and one bytes take turns, seven bytes to a group. The first 40
    // characters take 28 + 52 + 13 = 93 bytes, whereas a cut at 40 bytes would fall inside a
    // four-byte character.
    for (int i = 0; i < 100; ++i)
        pasted += i % 3 == 0 ? "\xC3\xA9" : i % 3 == 1 ? "\xF0\x9F\x8E\xA8" : "a";
    engine::InputScript().Text(pasted);
    Frames(1);
    const std::u32string characters = widgets::DecodeUtf8(popup.InputText());
    EXPECT_EQ(characters.size(), 40u);
    // Decoding and encoding again must give the same bytes, which shows that no character was cut
    // apart. The next check shows that the text is the start of what was pasted.
    EXPECT_EQ(widgets::EncodeUtf8(characters), popup.InputText());
    EXPECT_EQ(popup.InputText(), pasted.substr(0, popup.InputText().size()));
}

} // namespace
} // namespace BrightloomLib
