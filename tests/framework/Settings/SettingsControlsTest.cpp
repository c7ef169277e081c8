/*
 * Runs the settings controls in a live engine, most of them from the real prefabs, and checks how
 * values travel between a control, its widgets and its OnChange listener. A test makes a control,
 * sets its fields and initial value, then runs a frame in which the control finds its parts and
 * shows the value. Clicks or slider moves after that must come back through OnChange. Later tests
 * cover radio groups built by hand and the panel that clones, numbers and lays out the controls.
 * Type registry, asset loaders and screen size are global, so SetUp establishes them for each
 * test.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "framework/FrameworkTypes.h"
#include "framework/Layout/UIList.h"
#include "framework/Pages/UIButtonNavigateTo.h"
#include "framework/Settings/SettingsButtonSimple.h"
#include "framework/Settings/SettingsCheckbox.h"
#include "framework/Settings/SettingsHelper.h"
#include "framework/Settings/SettingsRadioButtonGroup.h"
#include "framework/Settings/SettingsRedirect.h"
#include "framework/Settings/SettingsSlider.h"
#include "framework/Settings/SettingsTitle.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/controls/Slider.h"
#include "widgets/controls/Toggle.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/text/LabelWidget.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// Declared out of order and with gaps, so that ascending value (Easy, Medium, Hard) differs from
// both the declared and the alphabetical order, and a value cannot be mistaken for an index.
enum class Difficulty { Hard = 7, Easy = 0, Medium = 3 };
// Must match the name given to RegisterEnum in SetUp: a boxed value whose enumeration is not
// registered gets an error and no buttons.
constexpr std::string_view BoxedEnumTypeName(Difficulty) {
    return "Difficulty";
}

// The settings prefabs of assets/prefabs with the atlases of the built pack, in a live engine on a 1920 x 1200
// screen.
class SettingsControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        // The registry is global, so whatever earlier tests left in it goes first. All types must
        // be registered before a prefab that uses them is loaded.
        registry.Clear();
        engine::RegisterEngineTypes(registry);
        widgets::RegisterWidgetTypes(registry);
        RegisterFrameworkTypes(registry);
        registry.RegisterEnum<Difficulty>(
            "Difficulty", {{"Hard", Difficulty::Hard}, {"Easy", Difficulty::Easy}, {"Medium", Difficulty::Medium}});
        engine::RegisterEngineAssetLoaders();
        widgets::AtlasLoader::RegisterAssetTypes();
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing runs
        // without the atlases.
        ASSERT_TRUE(store.Mount(GRIDGAMI_RESOURCE_PACK));
        // The layout figures of the panel test follow from this size, for instance 600 as half the
        // height.
        engine::Screen::SetSize(1920, 1200);
    }
    // Takes back the global registrations. The fixture's own engine and store are members and go
    // afterwards.
    void TearDown() override {
        engine::AssetTypes::Unregister(widgets::Atlas::AssetTypeName);
        engine::UnregisterEngineAssetLoaders();
        engine::TypeRegistry::Global().Clear();
    }

    // A live copy of prefabs/Settings/<name>.
    engine::SceneObject& Make(const std::string& name) {
        const engine::SceneLoadResult loaded = loader.LoadPrefab("prefabs/Settings/" + name);
        EXPECT_TRUE(loaded.Ok()) << loaded.Error;
        // On a failed load with no roots, at() throws and ends the test here instead of cloning
        // something invalid.
        return engine::Instantiate(*loaded.Roots.at(0));
    }
    template <class T>
    T& MakeControl(const std::string& name) {
        T* control = Make(name).GetComponent<T>();
        // ASSERT_NE would need a function returning void, so the null check is an EXPECT.
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    // Declaration order matters: the resolver is built on the store, and the loader on the source
    // and the resolver, so each has to come after what it uses and is destroyed before it.
    engine::Engine engine;
    engine::ResourceStore store;
    engine::FolderSceneSource source{GRIDGAMI_ASSETS_DIR};
    engine::ResourceAssetResolver resolver{store};
    engine::SceneLoader loader{source, &resolver};
};

TEST_F(SettingsControlsTest, ValueCallsOnChangeAndInitValueDoesNot) {
    std::vector<bool> heard;
    SettingsCheckbox& box = MakeControl<SettingsCheckbox>("SettingsCheckbox");
    // Attached before InitValue, so the silence checked next is not for want of a listener.
    box.OnChange = [&](const bool& value) { heard.push_back(value); };
    box.InitValue(true);
    EXPECT_TRUE(box.Value());
    EXPECT_EQ(heard, std::vector<bool>{});
    // Setting an equal value again still reports: two calls with false give two entries.
    box.SetValue(false);
    box.SetValue(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));

    SettingsTitle& title = MakeControl<SettingsTitle>("SettingsTitle");
    // A title takes any boxed value, here a plain integer, and gives it back unchanged.
    title.SetValue(engine::Boxed(3));
    EXPECT_EQ(title.Value(), engine::Boxed(3));
}

TEST_F(SettingsControlsTest, TheCheckboxShowsItsValueAndLabelAndReportsTicks) {
    SettingsCheckbox& box = MakeControl<SettingsCheckbox>("SettingsCheckbox");
    std::vector<bool> heard;
    box.Label = "Music";
    box.InitValue(true);
    box.OnChange = [&](const bool& value) { heard.push_back(value); };
    // The label and value set above reach the widgets in this frame. The listener is already
    // attached, so showing the value must not count as a change.
    engine.RunFrames(1);
    auto* toggle = box.GetSceneObject().GetComponentInChildren<widgets::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->Value());
    EXPECT_EQ(box.GetSceneObject().GetComponentInChildren<widgets::LabelWidget>()->Text, "Music");
    EXPECT_EQ(heard, std::vector<bool>{});
    // From true, two clicks give false and then true, and the control's own value follows the
    // toggle.
    toggle->OnClick();
    toggle->OnClick();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(box.Value());
}

TEST_F(SettingsControlsTest, AControlMissingItsPartsSaysWhichAndStaysInert) {
    struct Case {
        const char* Prefab;
        const char* Removed;
        const char* Message;
    };
    const Case cases[] = {
        {"SettingsCheckbox", "Toggle", "SettingsCheckbox can`t find UICheckbox."},
        {"SettingsCheckbox", "Toggle/Label", "SettingsCheckbox can`t find UILabel."},
        {"SettingsTitle", "Label", "SettingsTitle can`t find UILabel."},
        {"SettingsRedirect", "Label", "SettingsRedirect can`t find UILabel."},
    };
    for (const Case& c : cases) {
        engine::SceneObject& control = Make(c.Prefab);
        // Removed before the first frame, in which the control looks for its parts. Removing
        // "Toggle" takes its label along, and "Toggle/Label" leaves the toggle in place.
        engine::DestroyImmediate(control.Find(c.Removed));
        engine::LogCapture log;
        engine.RunFrames(1);
        // Looks at the first error, so a checkbox that lost both parts must name the toggle before
        // anything else. If nothing was logged, at() throws.
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).at(0), c.Message) << c.Prefab;
    }
}

TEST_F(SettingsControlsTest, TheSliderMapsMinToMaxOntoItsTrack) {
    struct Case {
        float Min, Max, Value;
        std::optional<float> Shown; // none: the slider is left as it was
        float MovedTo;
        std::optional<float> Reported;
    };
    // Shown is (Value - Min) / (Max - Min), held within 0 to 1: 25 in 10..20 gives 1.5 and shows
    // 1. Moving the slider goes the other way, Min + position * (Max - Min), so 0.25 of 0..100
    // reports 25. A reversed range works too: (12 - 20) / (10 - 20) is 0.8. Equal ends leave no
    // range to divide by, so nothing is shown or reported.
    const Case cases[] = {
        {1, 1, 1, std::nullopt, 0.5f, std::nullopt},
        {10, 20, 25, 1.f, 0.5f, 15.f},
        {10, 20, 5, 0.f, 1.f, 20.f},
        {0, 100, 40, 0.4f, 0.25f, 25.f},
        {20, 10, 12, 0.8f, 0.5f, 15.f},
    };
    for (const Case& c : cases) {
        SettingsSlider& control = MakeControl<SettingsSlider>("SettingsSlider");
        auto* slider = control.GetSceneObject().GetComponentInChildren<widgets::Slider>();
        ASSERT_NE(slider, nullptr);
        // A position that no row expects to be shown, so an untouched slider can be recognised.
        slider->SetValue(0.3f);
        control.Min = c.Min;
        control.Max = c.Max;
        control.Label = "Volume";
        control.InitValue(c.Value);
        std::vector<float> heard;
        // Attached after InitValue but before the frame, so a report caused by showing the value
        // would be caught.
        control.OnChange = [&](const float& value) { heard.push_back(value); };
        engine::LogCapture log;
        engine.RunFrames(1);
        EXPECT_NEAR(slider->Value(), c.Shown.value_or(0.3f), 1e-5f) << c.Min << ".." << c.Max;
        EXPECT_EQ(heard, std::vector<float>{}) << "showing the value is no change";
        // Each row moves to a position other than the one shown, so this is a real change for the
        // slider to pass on.
        slider->SetValue(c.MovedTo);
        if (c.Reported) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_NEAR(heard[0], *c.Reported, 1e-4f);
            EXPECT_NEAR(control.Value(), *c.Reported, 1e-4f);
            EXPECT_EQ(control.GetSceneObject().Find("Label")->GetComponent<widgets::LabelWidget>()->Text, "Volume");
        } else {
            EXPECT_EQ(heard, std::vector<float>{});
            // The row with equal ends also logs why it does nothing.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Insert correct Max and Min."));
        }
    }
}

// A group built the plain way: its own sprite, a content list with nothing in it, and a button template whose
// toggle starts on.
SettingsRadioButtonGroup& PlainGroup(engine::SceneObject& templates) {
    // The template hangs under an object that the callers keep inactive, so it stays out of the
    // running scene and just its copies come alive.
    engine::SceneObject& button = engine::SceneObject::Create("Button", &templates);
    // These 800 x 100 units are what the group measures: the expected sprite width, row spacing
    // and list offset come from them.
    button.AddComponent<engine::BoxCollider>().Size = {800, 100, 1};
    // Copies start switched on, so the group has to set each toggle from its value and cannot rely
    // on the template's state.
    button.AddComponent<widgets::Toggle>().StartsActive = true;
    // The name that buttons between the first and the last are expected to keep.
    engine::SceneObject::Create("Background", &button).AddComponent<widgets::SpriteWidget>().SpriteName = "middle";
    engine::SceneObject::Create("Label", &button).AddComponent<widgets::LabelWidget>();

    engine::SceneObject& object = engine::SceneObject::Create("Group");
    object.AddComponent<widgets::SpriteWidget>();
    auto& group = object.AddComponent<SettingsRadioButtonGroup>();
    engine::SceneObject& content = engine::SceneObject::Create("Content", &object);
    group.ContentList = &content.AddComponent<UIList>();
    group.Label = &object.AddComponent<widgets::LabelWidget>();
    // Content, title label and template are wired by hand here, as a prefab would have them.
    group.RadioButtonTemplate = &button;
    return group;
}

// Names in child order, which for these lists is also the order from top to bottom.
std::vector<std::string> ChildNames(const engine::SceneObject& object) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        names.push_back(object.Child(i).Name());
    return names;
}

TEST_F(SettingsControlsTest, ARadioGroupHasAButtonPerValueInAscendingOrderAndReportsTheOneTurnedOn) {
    engine::SceneObject& templates = engine::SceneObject::Create("Templates");
    templates.SetActive(false);
    SettingsRadioButtonGroup& group = PlainGroup(templates);
    group.Title = "Level";
    // Labels are keyed by the enumerator's numeric value, here 7. Values without an entry show
    // their registered name.
    group.RadiobuttonsLabels[static_cast<std::int64_t>(Difficulty::Hard)] = "Very hard";
    group.InitValue(engine::Boxed(Difficulty::Medium));
    std::vector<engine::Boxed> heard;
    group.OnChange = [&](const engine::Boxed& value) { heard.push_back(value); };
    // Reading the number does not use it up. It is read before the frame because the group takes
    // it on starting, which moves the next one up by one.
    const int number = SettingsRadioButtonGroup::NextGroupIndex();
    engine.RunFrames(1);

    const engine::SceneObject& content = group.ContentList->GetSceneObject();
    // Each name is the index from 0, then the number from 1 with the label: the third button is
    // "2. 3. Very hard".
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"0. 1. Easy", "1. 2. Medium", "2. 3. Very hard"}));
    EXPECT_EQ(group.Label->Text, "Level");
    const auto background = [&](std::size_t i) {
        return content.Child(i).Find("Background")->GetComponent<widgets::SpriteWidget>()->SpriteName;
    };
    // The first and last buttons get backgrounds of their own; the one between keeps the
    // template's.
    EXPECT_EQ(background(0), "RadiobuttonTopBackground");
    EXPECT_EQ(background(1), "middle");
    EXPECT_EQ(background(2), "RadiobuttonBotomBackground");
    // ToggleOf takes the enumerator's value, not the button's index, hence 0, 3 and 7.
    widgets::Toggle* easy = group.ToggleOf(0);
    widgets::Toggle* medium = group.ToggleOf(3);
    widgets::Toggle* hard = group.ToggleOf(7);
    ASSERT_TRUE(easy && medium && hard);
    EXPECT_EQ(std::vector<bool>({easy->Value(), medium->Value(), hard->Value()}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(hard->Group, number);
    EXPECT_EQ(SettingsRadioButtonGroup::NextGroupIndex(), number + 1);
    // Switching the copied toggles to their starting state must not reach the listener.
    EXPECT_EQ(heard, std::vector<engine::Boxed>{});
    // The sprite spans the buttons and 20 more; the list's top sits 30 below the sprite's top.
    const auto* sprite = group.GetSceneObject().GetComponent<widgets::SpriteWidget>();
    EXPECT_EQ(sprite->Width, 800);
    // Three buttons of 100 and the extra 20.
    EXPECT_EQ(sprite->Height, 320);
    // Half the width to the left is -400, and half the height less 30 is 160 - 30 = 130. The
    // button offset of 400 brings the buttons back to the middle, and the second sits one row of
    // 100 lower.
    EXPECT_EQ(content.GetTransform().LocalPosition(), (engine::Vector3{-400, 130, -0.5f}));
    EXPECT_EQ(content.Child(1).GetTransform().LocalPosition(), (engine::Vector3{400, -100, 0}));

    hard->OnClick();
    // The click also turns Medium off, but just the button turned on is reported, so there is one
    // entry.
    EXPECT_EQ(heard, std::vector<engine::Boxed>{engine::Boxed(Difficulty::Hard)});
    EXPECT_FALSE(medium->Value());
    // The value keeps its enumeration type and does not come back as a bare integer.
    EXPECT_TRUE(group.Value().Is<Difficulty>() && group.Value().As<Difficulty>() == Difficulty::Hard);
}

TEST_F(SettingsControlsTest, TwoRadioGroupsTakeNeighbouringNumbersAndDoNotInterfere) {
    engine::SceneObject& templates = engine::SceneObject::Create("Templates");
    templates.SetActive(false);
    SettingsRadioButtonGroup& first = PlainGroup(templates);
    SettingsRadioButtonGroup& second = PlainGroup(templates);
    first.InitValue(engine::Boxed(Difficulty::Easy));
    second.InitValue(engine::Boxed(Difficulty::Easy));
    // Both groups start in this frame and take consecutive numbers. Toggles are exclusive within a
    // number, so sharing one would let a click in the first group switch off a button in the
    // second.
    engine.RunFrames(1);
    EXPECT_EQ(second.ToggleOf(0)->Group, first.ToggleOf(0)->Group + 1);
    first.ToggleOf(7)->OnClick();
    EXPECT_TRUE(first.ToggleOf(7)->Value());
    EXPECT_FALSE(first.ToggleOf(0)->Value());
    // Easy is still on in the second group although Hard was clicked in the first.
    EXPECT_TRUE(second.ToggleOf(0)->Value());
    EXPECT_EQ(first.Value(), engine::Boxed(Difficulty::Hard));
    EXPECT_EQ(second.Value(), engine::Boxed(Difficulty::Easy));
}

TEST_F(SettingsControlsTest, ARadioGroupWithoutAnEnumerationValueSaysSoAndMakesNoButtons) {
    struct Case {
        engine::Boxed Value;
        const char* Message;
    };
    // Three ways to lack a usable value: nothing boxed, an integer that is no enumeration, and an
    // enumeration whose name the registry does not know.
    const Case cases[] = {
        {engine::Boxed(), "Value of SettingsRadioButtonGroup can not be null."},
        {engine::Boxed(2), "Value.GetType() of SettingsRadioButtonGroup must be Enum."},
        {engine::Boxed::FromEnum(Difficulty::Easy, "Unknown"),
         "SettingsRadioButtonGroup: the enumeration Unknown is not registered."},
    };
    for (const Case& c : cases) {
        engine::SceneObject& templates = engine::SceneObject::Create("Templates");
        templates.SetActive(false);
        SettingsRadioButtonGroup& group = PlainGroup(templates);
        group.InitValue(c.Value);
        engine::LogCapture log;
        engine.RunFrames(1);
        // Compares the whole list, so the group must log once and stop. Groups from earlier rows
        // are still in the scene and must stay quiet as well.
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.Message});
        EXPECT_EQ(group.ContentList->GetSceneObject().ChildCount(), 0u);
    }
}

TEST_F(SettingsControlsTest, ThePanelAddsNumberedControlsOfEveryKindAndLaysThemOutForTheScreen) {
    SettingsHelper& panel = MakeControl<SettingsHelper>("SettingsPanel");
    std::vector<SettingsCheckbox*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(panel.AddControl<SettingsCheckbox>());
    auto* group = panel.AddControl<SettingsRadioButtonGroup>();
    ASSERT_NE(group, nullptr);
    // The group needs an enumeration value before it starts, or it logs an error and makes no
    // buttons. The three made here account for its height below.
    group->InitValue(engine::Boxed(Difficulty::Hard));
    EXPECT_NE(panel.AddControl<SettingsSlider>(), nullptr);
    EXPECT_NE(panel.AddControl<SettingsTitle>(), nullptr);
    EXPECT_NE(panel.AddControl<SettingsButtonSimple>(), nullptr);
    auto* redirect = panel.AddControl<SettingsRedirect>();
    ASSERT_NE(redirect, nullptr);
    for (SettingsCheckbox* box : boxes)
        ASSERT_NE(box, nullptr);
    engine.RunFrames(2);

    const engine::SceneObject& list = *panel.SettingsList;
    const std::vector<std::string> names = ChildNames(list);
    // Three checkboxes and one each of the five other kinds.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"0.SettingsCheckbox", "1.SettingsCheckbox", "2.SettingsCheckbox",
                                        "3.SettingsRadioButtonGroup"}));
    // Rows of 1000 are scaled to the 1100 of the backdrop and start 5 % of the screen below its top.
    EXPECT_NEAR(list.GetTransform().LocalScale().x, 1.1f, 1e-5f);
    // The origin is the middle of the screen, so the top is at 600. Going down 60 for the margin
    // and half a scaled row, 0.5 * 1.1 * 120 = 66, puts the first row's centre at 474; x is half
    // of 1100 to the left.
    const engine::Vector3 at = list.GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, -550, 1e-3f);
    EXPECT_NEAR(at.y, 600 - 0.5f * 1.1f * 120 - 60, 1e-3f);
    // Stacked by their colliders: the group has grown to its three buttons below its title row.
    const float groupTop = list.Child(3).GetTransform().LocalPosition().y + 0.5f * (20 + 60 + 3 * 96);
    // The three checkbox rows are 120 high and the first is centred on 0, so they end at 60 - 360
    // = -300. The group is 20 + 60 + 288 = 368 high, and its top edge must meet that line.
    EXPECT_NEAR(groupTop, -3 * 120 + 60, 1e-3f);
    EXPECT_NE(redirect->GetSceneObject().GetComponent<UIButtonNavigateTo>(), nullptr);
    const auto* scroll = panel.ScrollView->GetPanel();
    // Centred on the origin and 1080 high, the clip region ends 60 short of the screen's edge at
    // top and bottom.
    EXPECT_EQ(scroll->BaseClipRegion, (engine::Vector4{0, 0, 1920, 1080}));
}

TEST_F(SettingsControlsTest, ThePanelWithoutAListOrATemplateAddsNothing) {
    SettingsHelper& panel = MakeControl<SettingsHelper>("SettingsPanel");
    // The panel's field is not cleared by hand: a reference to a destroyed object reads as null,
    // and the panel has to notice that.
    engine::DestroyImmediate(panel.SliderTemplate.Get());
    engine::LogCapture log;
    EXPECT_EQ(panel.AddControl<SettingsSlider>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no template for SettingsSlider"));
    // The checkbox template is still there, so the failure below can come from the missing list
    // alone.
    panel.SettingsList = nullptr;
    EXPECT_EQ(panel.AddControl<SettingsCheckbox>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can`t find SettingsList."));
    // A failed AddControl must leave no entry behind.
    EXPECT_TRUE(panel.Controls().empty());
}

} // namespace
} // namespace BrightloomLib
