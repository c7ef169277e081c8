/*
 * Drives a horizontal strip of items with drags, touches, mouse, wheel and keys, and checks where
 * the row comes to rest. The fixture builds a manager with its strip, two springs and a correcting
 * point, then each test places the row, sends input and lets frames run before it asks which item
 * is nearest the point. Between the ends the row should finish with an item exactly on the point
 * while its body stays kinematic; past an end a spring takes the body over until it settles.
 */
#include "framework/Strip/StripManager.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Lifecycle.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Strip/StripItem.h"
#include "tests/framework/support/UIScene.h"
#include "widgets/input/UIEventSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace BrightloomLib::testing {
namespace {

constexpr int ItemCount = 12;
constexpr float ItemWidth = 300.f;
// One screen pixel in world units on the 1200 pixel high screen.
constexpr float Pixel = 2.f / 1200.f;

// Twelve items 300 pixels wide on a 1920 x 1200 screen (so both screen coefficients are 1), the correcting point
// and both springs at the screen centre: the row rests with any item on the centre, and either end item there
// is as far as it may go. The springs are critically damped, on kinematic bodies, connected to the strip.
class StripManagerTest : public UIScene {
protected:
    StripManagerTest() {
        engine::SceneObject& holder = engine::SceneObject::Create("Holder", Root);
        // Tests that need a page add a NavigationControl to this object, above the manager.
        Page = &holder;
        // Built inactive and woken with its fields set, as a scene is loaded.
        engine::SceneObject& managerObject = engine::SceneObject::Create("Manager", &holder);
        managerObject.SetActive(false);
        engine::SceneObject& stripObject = engine::SceneObject::Create("Strip", &managerObject);
        Body = &stripObject.AddComponent<engine::Rigidbody2D>();
        // Kinematic while the row is placed by its transform; a spring can pull it only once this
        // is switched off.
        Body->SetKinematic(true);
        for (int i = 0; i < ItemCount; ++i) {
            engine::SceneObject& object = engine::SceneObject::Create("Item" + std::to_string(i), &stripObject);
            auto& collider = object.AddComponent<engine::BoxCollider>();
            collider.Size = {ItemWidth, 200.f, 1.f};
            auto& item = object.AddComponent<StripItem>();
            item.BoxCollider = &collider;
            Items.push_back(&item);
        }
        Manager = &managerObject.AddComponent<StripManager>();
        Manager->Strip = &stripObject;
        Manager->LeftSpring = &Spring(managerObject, "LeftSpring");
        Manager->RightSpring = &Spring(managerObject, "RightSpring");
        Manager->AutoCorrectingPoint = &engine::SceneObject::Create("Point", &managerObject).GetTransform();
        Manager->ScaleCoeffForDrag = 1.f;
        // Lets Redraw place the right spring, which the layout and empty strip tests look at.
        Manager->AutoLayoutRightSpring = true;
        managerObject.SetActive(true);
        Manager->Redraw();
        TheEngine.RunFrames(1);
    }

    // Builds a spring on a kinematic body of its own, which serves as a fixed anchor. It starts
    // disabled, so nothing pulls on the strip until the manager enables it.
    engine::SpringJoint2D& Spring(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
        object.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
        auto& spring = object.AddComponent<engine::SpringJoint2D>();
        spring.Frequency = 2.f;
        spring.DampingRatio = 1.f;
        spring.SetEnabled(false);
        return spring;
    }

    // World units, whereas StripX is in local units: a tolerance of 1e-4 here is 0.06 of a pixel.
    float X(int item) const { return Items[item]->GetTransform().Position().x; }
    float StripX() const { return Manager->Strip->GetTransform().LocalPosition().x; }
    // Puts item `index` on the correcting point at once.
    void RestOn(int index) {
        // Item i is laid out at 300 * i, so the strip moves the same distance the other way: item
        // 5 needs -1500. The frame that follows lets the manager see the new position.
        Manager->Strip->GetTransform().SetLocalPosition({-ItemWidth * static_cast<float>(index), 0.f, 0.f});
        TheEngine.RunFrames(1);
    }
    // Turns the manager's answer into an index, or -1 when it finds no item. Drag uses the result
    // as an index unchecked, so it needs a strip with items.
    int Nearest() const {
        for (int i = 0; i < ItemCount; ++i)
            if (Items[i] == Manager->FindNearestItem())
                return i;
        return -1;
    }
    // Calls the item's handlers directly, with no frames between press and release. Glide and snap
    // happen only when the caller runs frames afterwards; tests of the pointer path use
    // InputScript instead.
    void Drag(const std::vector<float>& deltas) {
        StripItem& item = *Items[Nearest()];
        item.OnPress(true);
        for (const float delta : deltas)
            item.OnDrag({delta, 0.f});
        item.OnPress(false);
    }
    // Counts 60 frames to the second, rounded to the nearest whole frame: 0.6 gives 36.
    void Seconds(double seconds) { TheEngine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::LogCapture Log;
    engine::SceneObject* Page = nullptr;
    engine::Rigidbody2D* Body = nullptr;
    StripManager* Manager = nullptr;
    std::vector<StripItem*> Items;
};

TEST_F(StripManagerTest, ReadsItsItemsAndLaysThemOutEdgeToEdge) {
    ASSERT_EQ(Manager->Items.size(), static_cast<std::size_t>(ItemCount));
    for (int i = 0; i < ItemCount; ++i)
        EXPECT_FLOAT_EQ(Items[i]->GetTransform().LocalPosition().x, ItemWidth * static_cast<float>(i)) << i;
    // The right spring's authored place (the centre) is nearer than the last item's: it stays.
    EXPECT_FLOAT_EQ(Manager->RightSpring->GetTransform().LocalPosition().x, 0.f);

    struct Case {
        std::vector<float> Widths;
        std::vector<float> Expected;
    };
    // Positions are item centres, so neighbours stand half the sum of their widths apart: 100 and
    // 200 give 150, then 200 and 100 add another 150 to reach 300. A lone item sits at 0.
    const Case cases[] = {{{100, 200, 100}, {0, 150, 300}}, {{50}, {0}}};
    for (const Case& c : cases) {
        Manager->Items.clear();
        for (std::size_t i = 0; i < c.Widths.size(); ++i) {
            Items[i]->BoxCollider->Size.x = c.Widths[i];
            Manager->AddNewItem(Items[i]);
        }
        Manager->Redraw();
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_FLOAT_EQ(Items[i]->GetTransform().LocalPosition().x, c.Expected[i]);
    }
}

// Medium swipe to the left: ten deltas of -25 drag the row 250 pixels and the glide adds 1200,
// together 4.83 items, so the point lies between items 9 and 10. Item 9, which has already passed
// the point, is pulled back onto it. To the right the same sum ends between items 0 and 1, and
// item 1 is taken.
TEST_F(StripManagerTest, AReleasedSwipeGlidesAndRestsWithAnItemExactlyOnTheCorrectingPoint) {
    struct Case {
        const char* Name;
        std::vector<float> Deltas;
        int Rest;
    };
    // Takes the list by value and appends to the copy, so nested calls put one run of equal deltas
    // after another.
    const auto repeat = [](std::vector<float> deltas, int times, float delta) {
        deltas.insert(deltas.end(), static_cast<std::size_t>(times), delta);
        return deltas;
    };
    // From item 5 on the centre. A medium swipe glides 2 world units (1200 pixels), a fast one its own average
    // times 0.02; the row then snaps the nearest item on the far side of the point onto it.
    const Case cases[] = {
        {"slow: no glide, the nearest item snaps", repeat({}, 10, -3.f), 5},
        {"medium to the left", repeat({}, 10, -25.f), 9},
        {"medium to the right", repeat({}, 10, 25.f), 1},
        {"fast by its own average", repeat({}, 10, -80.f), 10},
        {"only the last run of one direction counts", repeat(repeat({}, 10, -25.f), 3, 10.f), 2},
        {"only the latest fifty are averaged", repeat(repeat({}, 10, -100.f), 50, -2.f), 9},
    };
    // The fast swipe drags 800 pixels and glides 80 * 0.02 = 1.6 world units, or 960 pixels: 5.87
    // items on from 5, resting on 10. With the reversal, the drag nets -220, then the final run to
    // the right glides 1200 back, to 1.73, resting on 2. In the last case 1100 pixels of drag lead
    // to 8.67, and the fifty slow deltas allow no glide, so the nearest item, 9, snaps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RestOn(5);
        Drag(c.Deltas);
        Seconds(1);
        EXPECT_EQ(Nearest(), c.Rest);
        EXPECT_NEAR(X(c.Rest), 0.f, 1e-4f);
        // The snap alone brought the row to rest; neither spring was needed inside the ends.
        EXPECT_TRUE(Body->IsKinematic());
        EXPECT_FALSE(Manager->LeftSpring->Enabled());
        EXPECT_FALSE(Manager->RightSpring->Enabled());
    }
}

TEST_F(StripManagerTest, ARowPulledPastAnEndSpringsBackAndComesToRestOnIt) {
    // Must exist while frames run, since it turns the scripted touches into presses and drags on
    // the items.
    widgets::UIEventSystem pointers(TheEngine);
    engine::InputScript input;
    struct Case {
        const char* Name;
        int End;
        float Step;
    };
    const Case cases[] = {{"first item pulled right", 0, 12.f}, {"last item pulled left", ItemCount - 1, -12.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts the end item under the finger, which goes down at the screen centre.
        RestOn(c.End);
        // A finger holds the row through the frames, so the springs wait and the edge damping applies.
        engine::Vector2 finger{960, 600};
        input.TouchDown(1, finger);
        TheEngine.RunFrames(1);
        // The finger travels 30 * 12 = 360 pixels in total. A row that followed it undamped would
        // move past the upper bound of 330 below.
        for (int i = 0; i < 30; ++i) {
            finger.x += c.Step;
            input.TouchMove(1, finger);
            TheEngine.RunFrames(1);
        }
        const float pulled = X(c.End);
        EXPECT_GT(std::abs(pulled), 100.f * Pixel) << "the drag moved the row past its end";
        EXPECT_LT(std::abs(pulled), 330.f * Pixel) << "damped towards the screen edge";
        EXPECT_TRUE(Body->IsKinematic()) << "held by the finger";
        input.TouchUp(1);
        // Leaves time for the release to be delivered and for a spring to take the body over.
        TheEngine.RunFrames(2);
        EXPECT_FALSE(Body->IsKinematic()) << "a spring took over at the release";
        Seconds(0.25);
        EXPECT_LT(std::abs(X(c.End)), std::abs(pulled));
        Seconds(3);
        EXPECT_LT(std::abs(X(c.End)), Pixel) << "at rest within a pixel of the spring";
        EXPECT_TRUE(Body->IsKinematic()) << "settled bodies stop simulating";
        EXPECT_FALSE(Manager->LeftSpring->Enabled());
        EXPECT_FALSE(Manager->RightSpring->Enabled());
        EXPECT_EQ(Manager->Strip->GetTransform().LocalPosition().y, 0.f) << "the springs pull only sideways";
        const float rested = X(c.End);
        // A further second must not change the position at all, so the comparison is exact.
        Seconds(1);
        EXPECT_EQ(X(c.End), rested);
    }
}

TEST_F(StripManagerTest, DragsMoveNothingWhileTheDragCoefficientIsNotPositive) {
    // NaN fails every ordered comparison, so a test for "zero or less" would let it through; only
    // a test for "greater than zero" rejects all three values.
    for (const float coefficient : {0.f, -1.f, std::nanf("")}) {
        SCOPED_TRACE(coefficient);
        RestOn(3);
        Manager->ScaleCoeffForDrag = coefficient;
        const float before = StripX();
        Drag(std::vector<float>(20, -40.f));
        Seconds(1);
        // A NaN that got into the position would stay there, so this is checked apart from the
        // distance.
        EXPECT_TRUE(std::isfinite(StripX()));
        EXPECT_FLOAT_EQ(StripX(), before);
        EXPECT_EQ(Nearest(), 3);
    }
}

TEST_F(StripManagerTest, KeysAndWheelStepOneItemAndDoNothingAtTheEnds) {
    engine::InputScript input;
    // Holds the key for one frame, then waits long enough for a step to finish before the caller
    // looks at the row.
    const auto key = [&](engine::Key pressed) {
        input.KeyDown(pressed);
        TheEngine.RunFrames(1);
        input.KeyUp(pressed);
        Seconds(0.6);
    };
    RestOn(0);
    key(engine::Key::LeftArrow);
    EXPECT_EQ(Nearest(), 0);
    EXPECT_NEAR(X(0), 0.f, 1e-4f) << "nothing before the first item";
    key(engine::Key::RightArrow);
    EXPECT_EQ(Nearest(), 1);
    EXPECT_NEAR(X(1), 0.f, 1e-4f);

    // The wheel counts only over the row; a touchpad's fractions add up to one notch.
    input.Scroll({0.f, -1.f});
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 1) << "the mouse is not over the row";
    // The hover stays on for the later scrolls in this test, as no call ends it.
    Items[1]->OnHover(true);
    input.Scroll({0.f, -1.f});
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 2);
    // The sum goes 0.4, 0.8, 1.2, so the third scroll completes a notch. Item 2 is still the
    // nearest right after it, because the row has had only one frame to move.
    for (int i = 0; i < 3; ++i) {
        input.Scroll({0.f, -0.4f});
        TheEngine.RunFrames(1);
        EXPECT_EQ(Nearest(), 2) << "not yet a notch after " << i + 1;
    }
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 3) << "three fractions made a notch";
    // Two notches the other way step back two items, from 3 to 1; the 0.2 scrolled beyond the last
    // notch does not cost a step.
    input.Scroll({0.f, 2.f});
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 1);

    RestOn(ItemCount - 1);
    StripItemBase* stepped = nullptr;
    // The event carries the item stepped to. It must stay silent when a step is refused at the end
    // of the row.
    Manager->ItemStepped.Add([&](StripItemBase* item) { stepped = item; });
    key(engine::Key::RightArrow);
    EXPECT_EQ(Nearest(), ItemCount - 1) << "nothing after the last item";
    EXPECT_EQ(stepped, nullptr);
    key(engine::Key::LeftArrow);
    EXPECT_EQ(Nearest(), ItemCount - 2);
    EXPECT_EQ(stepped, Items[ItemCount - 2]);
}

// The item made current counts as where the row is, for the steps, until the row moves; a drag forgets it.
TEST_F(StripManagerTest, AStepCountsFromTheCurrentItemUntilTheRowMoves) {
    RestOn(3);
    // Marks item 6 without moving the row, which still rests on 3; the step therefore leads to 7,
    // not 4.
    Manager->MakeCurrent(Items[6]);
    ASSERT_TRUE(Manager->StepItem(1));
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 7);
    ASSERT_TRUE(Manager->StepItem(-1));
    // No frame runs between the two steps, so the second has to count from the first one's target:
    // 7, 6, 5.
    ASSERT_TRUE(Manager->StepItem(-1));
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 5) << "quick steps count from where the last one goes";

    Manager->MakeCurrent(Items[9]);
    // Moving the strip makes the mark on item 9 stale, and the step counts from item 2 again.
    RestOn(2);
    ASSERT_TRUE(Manager->StepItem(1));
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 3) << "the row moved since";

    Manager->MakeCurrent(Items[8]);
    // One pixel is too little to leave item 3, but it is a drag, so item 8 is forgotten and the
    // step back leads to 2.
    Drag({-1.f});
    Seconds(1);
    ASSERT_TRUE(Manager->StepItem(-1));
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 2) << "a drag makes the nearest current";

    Manager->MakeCurrent(Items[ItemCount - 1]);
    // The row rests on 2, yet the step is refused, because the current item is already the last. A
    // refused step leaves the row where it was.
    EXPECT_FALSE(Manager->StepItem(1)) << "nothing after the last item";
    EXPECT_EQ(Nearest(), 2);
}

TEST_F(StripManagerTest, KeysReachOnlyTheActivePageWithNoPopupOverIt) {
    // With a page above the strip, keys count only while that page is active. The other key test
    // has no NavigationControl on the holder, and its keys work without one.
    NavigationControl& page = Page->AddComponent<NavigationControl>();
    engine::InputScript input;
    RestOn(4);
    input.KeyDown(engine::Key::RightArrow);
    TheEngine.RunFrames(1);
    input.KeyUp(engine::Key::RightArrow);
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 4) << "the page has not loaded";
    // Stands in for the page having loaded; the same key press now moves the row from 4 to 5.
    page.IsActiv = true;
    input.KeyDown(engine::Key::RightArrow);
    TheEngine.RunFrames(1);
    input.KeyUp(engine::Key::RightArrow);
    Seconds(0.6);
    EXPECT_EQ(Nearest(), 5);
}

TEST_F(StripManagerTest, FingerAndMouseDragsReachTheRowThroughThePointerDispatcher) {
    widgets::UIEventSystem pointers(TheEngine);
    engine::InputScript input;
    RestOn(5);
    // The centre item spans 810..1110 on screen; both pointers drag it 200 pixels left, slowly.
    struct Case {
        const char* Name;
        bool Mouse;
    };
    for (const Case c : {Case{"finger", false}, Case{"mouse", true}}) {
        SCOPED_TRACE(c.Name);
        const float before = StripX();
        c.Mouse ? input.MouseDown(0, {960, 600}) : input.TouchDown(3, {960, 600});
        TheEngine.RunFrames(1);
        // Fifty moves of 4 pixels, one a frame, keep the drag too slow to glide. After 200 pixels
        // item 6 is 100 from the centre and item 5 is 200, so item 6 snaps.
        for (int x = 956; x >= 760; x -= 4) {
            c.Mouse ? input.MouseMove({static_cast<float>(x), 600}) : input.TouchMove(3, {static_cast<float>(x), 600});
            TheEngine.RunFrames(1);
        }
        // The margin of 50 pixels allows for a row that lags a little behind the pointer.
        EXPECT_LT(StripX(), before - 150.f) << "the row followed the pointer";
        c.Mouse ? input.MouseUp(0) : input.TouchUp(3);
        Seconds(1);
        EXPECT_EQ(Nearest(), 6) << "a slow drag of 200 pixels rests on the item it brought nearest";
        // Gives the mouse case the same start as the finger case.
        RestOn(5);
    }
}

TEST_F(StripManagerTest, TheScreenCoefficientsFollowAResize) {
    EXPECT_FLOAT_EQ(Manager->ScreenCoefficient(), 1.f);
    EXPECT_FLOAT_EQ(Manager->DragCoefficient(), 1.f);
    EXPECT_FLOAT_EQ(Manager->WorldRightPosition(), 1.6f);
    // The aspect ratio drops from 1.6 to 1.333. The screen coefficient is the ratio of the two,
    // about 0.833, while the drag coefficient compares widths only, 1280 / 1920. The right edge
    // equals the aspect ratio because the screen is 2 world units high.
    Resize(1280, 960);
    EXPECT_FLOAT_EQ(Manager->ScreenCoefficient(), (1280.f / 960.f) / 1.6f);
    EXPECT_FLOAT_EQ(Manager->DragCoefficient(), 1280.f / 1920.f);
    EXPECT_FLOAT_EQ(Manager->WorldRightPosition(), 1280.f / 960.f);
}

TEST_F(StripManagerTest, AnEmptyStripDoesNothing) {
    Manager->Items.clear();
    // Automatic layout of the right spring is on, but without a last item there is no place to
    // derive, so the spring must stay where it was.
    const engine::Vector3 spring = Manager->RightSpring->GetTransform().LocalPosition();
    Manager->Redraw();
    Seconds(0.5);
    EXPECT_EQ(Manager->RightSpring->GetTransform().LocalPosition(), spring);
    EXPECT_FALSE(Manager->StepItem(1));
    EXPECT_EQ(Manager->FindNearestItem(), nullptr);
}

} // namespace
} // namespace BrightloomLib::testing
