/*
 * Checks that toggles sharing a group exclude each other, that ungrouped ones flip freely, and
 * which value a toggle has when it wakes. The tests call OnClick and SetValue directly, without an
 * event system, and read the order of the notifications from a journal that the toggles share.
 */
#include "widgets/controls/Toggle.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace widgets {
namespace {

class ToggleTest : public ::testing::Test {
protected:
    Toggle& AddToggle(const std::string& name, int group, bool startsActive) {
        // Set up while inactive, as a scene file does before the toggle wakes.
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetActive(false);
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.Group = group;
        toggle.StartsActive = startsActive;
        // Name is captured by value because the listener outlives this call. Added before waking,
        // it would also record a notification sent then; the expected journals show that a toggle
        // starting active sends none.
        toggle.OnChange.Add([this, name](bool value) { Journal.push_back(name + (value ? " on" : " off")); });
        object.SetActive(true);
        return toggle;
    }

    engine::Engine TheEngine;
    std::vector<std::string> Journal;
};

TEST_F(ToggleTest, AGroupStaysExclusiveAndEachChangeNotifiesOnce) {
    Toggle& a = AddToggle("a", 1, false);
    Toggle& b = AddToggle("b", 1, false);
    Toggle& c = AddToggle("c", 1, false);
    Toggle& other = AddToggle("other", 2, true);

    a.OnClick();
    EXPECT_EQ(Journal, (std::vector<std::string>{"a on"}));
    b.OnClick();
    // The toggle that loses its place reports first, so listeners hear "a off" before "b on".
    EXPECT_EQ(Journal, (std::vector<std::string>{"a on", "a off", "b on"}));
    // Tapping the one that is on keeps it on; setting it again changes nothing.
    b.OnClick();
    b.SetValue(true);
    c.SetValue(false);
    // Still the three lines from before: none of the last three calls changed a value, so none
    // notified.
    EXPECT_EQ(Journal.size(), 3u);
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(a.Value());
    EXPECT_FALSE(c.Value());
    EXPECT_EQ(Toggle::GetActiveToggle(1), &b);
    EXPECT_TRUE(other.Value());
    // Group 2 kept its own active toggle through the changes in group 1.
    EXPECT_EQ(Toggle::GetActiveToggle(2), &other);
}

TEST_F(ToggleTest, UngroupedTogglesFlipAndAGroupMayAllowNone) {
    // Group 0 means no group, so a click turns the box off as readily as on.
    Toggle& box = AddToggle("box", 0, true);
    Toggle& radio = AddToggle("radio", 3, true);
    // Without this, a click on the active toggle of a group leaves it on, as the test above shows.
    // It takes effect even when set after waking.
    radio.OptionCanBeNone = true;
    EXPECT_TRUE(box.Value());
    box.OnClick();
    radio.OnClick();
    box.OnClick();
    EXPECT_EQ(Journal, (std::vector<std::string>{"box off", "radio off", "box on"}));
    // A group with nothing switched on gives null.
    EXPECT_EQ(Toggle::GetActiveToggle(3), nullptr);
}

TEST_F(ToggleTest, AValueSetBeforeWakingWinsOverStartsActiveAndTheSpriteShowsIt) {
    engine::SceneObject& parent = engine::SceneObject::Create("Hidden");
    // An inactive parent keeps the toggle from waking while it is set up, although its own object
    // is left active.
    parent.SetActive(false);
    engine::SceneObject& object = engine::SceneObject::Create("Check", &parent);
    Widget& mark = engine::SceneObject::Create("Mark", &object).AddComponent<Widget>();
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.StartsActive = true;
    toggle.ActiveSprite = &mark;
    // Set before waking, this has to survive it; StartsActive must not turn the value back to
    // true.
    toggle.SetValue(false);
    parent.SetActive(true);
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(mark.Alpha(), 0.f);
    toggle.OnClick();
    // The mark is already hidden on waking, but after a click it gets 30 frames to reach full
    // alpha.
    TheEngine.RunFrames(30);
    EXPECT_EQ(mark.Alpha(), 1.f);
}

} // namespace
} // namespace widgets
