/*
 * Presses guarded buttons in a scripted scene and checks where the balloon banner appears, how it
 * is mirrored, when it goes away and what happens when a second button takes it over. BalloonScene
 * builds the template, hands it to the buttons it makes, and the tests then touch those buttons at
 * rising moments and look at the current banner. That banner is reached through a static function
 * and so is shared state, which is why each test, and each placement case, works in a scene of its
 * own.
 */
#include "game/Scripts/Pages/MainMenu/CustomUIChildLockBannerBaloon.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Lifecycle.h"
#include "game/GameTypes.h"
#include "tests/framework/support/GuardedButtonScene.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/Widget.h"

#include <gtest/gtest.h>
#include <memory>

namespace gridgami {
namespace {

using BrightloomLib::UIButtonLockableBase;

// The game's banner template with a 300 x 150 balloon picture, and guarded buttons that use it.
struct BalloonScene : BrightloomLib::testing::GuardedButtonScene {
    BalloonScene() {
        RegisterGameTypes(engine::TypeRegistry::Global());
        Template = &engine::SceneObject::Create("ChildLock", Templates);
        Template->AddComponent<widgets::Panel>();
        engine::SceneObject& background = engine::SceneObject::Create("Background", Template);
        background.AddComponent<widgets::TextureWidget>().Texture = Picture.get();
        engine::SceneObject& text = engine::SceneObject::Create("Text", Template);
        text.AddComponent<widgets::Widget>();
        auto& balloon = Template->AddComponent<CustomUIChildLockBannerBaloon>();
        // The banner's links are set by hand to its two children, because the placement test
        // follows them to check the turn of the text and of the picture separately.
        balloon.Background = &background.GetTransform();
        balloon.Text = &text.GetTransform();
    }

    // Height is changed after AddButton has built the button, so the collider has to be fitted
    // again. The placement test reads the collider's height and expects it to equal the height
    // given here, 5 as well as 200.
    BrightloomLib::UIButtonLockable& AddBalloonButton(const std::string& name, float x, float y, int height = 200) {
        BrightloomLib::UIButtonLockable& button = AddButton(name, x, y);
        button.ChildLockTemplate = Template;
        auto* widget = button.GetSceneObject().GetComponent<widgets::Widget>();
        widget->Height = height;
        widget->ResizeCollider();
        return button;
    }

    // Gives null both when there is no current banner and when it is of another type, so a caller
    // has to check the result before using it.
    static CustomUIChildLockBannerBaloon* Banner() {
        return dynamic_cast<CustomUIChildLockBannerBaloon*>(UIButtonLockableBase::CurrentBanner());
    }

    // The scene owns the texture and the template's widget is given only its address. Member
    // initialisers run before the constructor body, so the picture already exists when the
    // template is built.
    std::unique_ptr<engine::Texture> Picture = std::make_unique<engine::Texture>(300, 150);
    engine::SceneObject* Template = nullptr;
};

bool Turned(const engine::Transform& transform, engine::Vector3 euler) {
    return transform.LocalRotation() == engine::Quaternion::Euler(euler);
}

TEST(CustomUIChildLockBannerBaloon, SitsBesideTheButtonTowardsTheCentreMirroredForItsQuarter) {
    struct Case {
        const char* Name;
        float X, Y;
        int ButtonHeight;
        engine::Vector3 Euler;
        engine::Vector3 Local;
    };
    // The picture is 300 x 150: a third of it is 100 across and 50 up; the button is 200 high unless given.
    const Case cases[] = {
        {"right top: below, to the left, mirrored left to right", 1500, 900, 200, {0, 180, 0}, {-100, -150, 0}},
        {"right bottom: above, to the left, turned over", 1500, 300, 200, {0, 0, 180}, {-100, 150, 0}},
        {"left top: below, to the right, as drawn", 400, 900, 200, {0, 0, 0}, {100, -150, 0}},
        {"left bottom: above, to the right, mirrored top to bottom", 400, 300, 200, {180, 0, 0}, {100, 150, 0}},
        {"the screen centre counts as right top", 960, 600, 200, {0, 180, 0}, {-100, -150, 0}},
        {"below: 52.5 rounds to the even 52", 400, 900, 5, {0, 0, 0}, {100, -52, 0}},
        {"above: 52.5 rounds to the even 52", 400, 300, 5, {180, 0, 0}, {100, 52, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BalloonScene scene;
        BrightloomLib::UIButtonLockable& button = scene.AddBalloonButton("A", c.X, c.Y, c.ButtonHeight);
        scene.At(1, [&] { scene.Script.TouchDown(0, {c.X, c.Y}); });
        CustomUIChildLockBannerBaloon* banner = BalloonScene::Banner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->GetSceneObject().Parent(), &button.GetSceneObject());
        // Across, the offset is 300 / 3 = 100. Up or down it is half the button plus a third of
        // the picture: 200 / 2 + 150 / 3 = 150. With a button 5 high that is 2.5 + 50 = 52.5,
        // which has to become 52 on both sides.
        EXPECT_EQ(banner->GetTransform().LocalPosition(), c.Local);
        EXPECT_TRUE(Turned(banner->GetTransform(), c.Euler));
        // The text has the same half turn as its parent. Two half turns about one axis cancel out,
        // so the words stay readable while the picture, with no turn of its own, is mirrored.
        EXPECT_TRUE(Turned(*banner->Text.Get(), c.Euler));
        EXPECT_TRUE(Turned(*banner->Background.Get(), {0, 0, 0}));
        // The template sets no width on this widget, so 300 has to come from the picture.
        EXPECT_EQ(banner->Background->GetSceneObject().GetComponent<widgets::TextureWidget>()->Width, 300);
        EXPECT_GT(banner->GetSceneObject().GetComponent<widgets::Panel>()->Depth,
                  scene.Root->GetComponent<widgets::Panel>()->Depth);
        // The banner is now a child of the button, but it must not enlarge the area that takes
        // touches.
        EXPECT_EQ(button.GetSceneObject().GetComponent<engine::BoxCollider>()->Size.y,
                  static_cast<float>(c.ButtonHeight));
    }
}

TEST(CustomUIChildLockBannerBaloon, APressWithinTheWaitAndFadeBringsItBackOtherwiseItGoes) {
    BalloonScene scene;
    scene.AddBalloonButton("A", 400, 900);
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(1.5, [&] { scene.Script.TouchUp(0); });
    // A Ref turns false once its object is destroyed, so the last checks can ask whether the
    // banner still exists.
    const engine::Ref<BrightloomLib::UIChildLockBannerBase> banner = UIButtonLockableBase::CurrentBanner();
    scene.Until(3.9);
    ASSERT_TRUE(banner);
    EXPECT_LT(banner->GetSceneObject().GetComponent<widgets::Panel>()->Alpha, 1);
    scene.At(4.0, [&] { scene.Script.TouchDown(0, {400, 900}); });
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), banner.Get());
    EXPECT_FLOAT_EQ(banner->GetSceneObject().GetComponent<widgets::Panel>()->Alpha, 1);
    EXPECT_EQ(scene.BannerCount(), 1);
    scene.At(4.5, [&] { scene.Script.TouchUp(0); });
    // The two moments enclose the end: the banner is there 2.6 after the release at 4.5 and gone
    // 2.8 after it.
    scene.Until(7.1);
    EXPECT_TRUE(banner);
    scene.Until(7.3);
    EXPECT_FALSE(banner);
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
}

TEST(CustomUIChildLockBannerBaloon, MovedToAnotherButtonItGoesWithThatButtonNotTheFirst) {
    BalloonScene scene;
    scene.AddBalloonButton("A", 400, 900);
    engine::SceneObject& b = scene.AddBalloonButton("B", 1500, 300).GetSceneObject();
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(1.5, [&] { scene.Script.TouchUp(0); });
    const engine::Ref<BrightloomLib::UIChildLockBannerBase> banner = UIButtonLockableBase::CurrentBanner();
    scene.At(2, [&] { scene.Script.TouchDown(1, {1500, 300}); });
    ASSERT_TRUE(banner);
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), banner.Get());
    EXPECT_EQ(banner->GetSceneObject().Parent(), &b);
    // B is in the right bottom quarter, so the offset is worked out anew for it: 100 to the left
    // and 100 + 50 up. Changing the parent must not leave a scale behind either.
    EXPECT_EQ(banner->GetTransform().LocalPosition(), engine::Vector3(-100, 150, 0));
    EXPECT_EQ(banner->GetTransform().LocalScale(), engine::Vector3::One());
    // Had the banner still been a child of A, it would be destroyed or hidden together with it.
    scene.At(2.5, [&] { engine::Destroy(scene.Root->Find("A")); });
    EXPECT_TRUE(banner);
    EXPECT_TRUE(banner->GetSceneObject().ActiveInHierarchy());
    // The press on B lasted from 2 to 4.5 and must still count as one click, although the banner
    // moved and A was destroyed.
    scene.At(4.5, [&] { scene.Script.TouchUp(1); });
    EXPECT_EQ(scene.clicks["B"].Count, 1);
}

} // namespace
} // namespace gridgami
