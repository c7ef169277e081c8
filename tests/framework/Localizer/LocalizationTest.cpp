/*
 * Checks how the current language is chosen and how texts and images follow it. The language comes
 * from LC_ALL or from the AppLocalizer's own choice, and LocalizationManager turns it into a short
 * code such as those in the atlas paths. ComponentLockalizer picks a value by language and writes
 * it into a named field of another component when its object is activated; LocalizedImage swaps
 * its widget's atlas as frames run. Environment, type registry, fixed language and resource loader
 * are process-wide, so the fixture sets them up or puts them back around each test.
 */
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/FrameworkTypes.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Localizer/ComponentLockalizer.h"
#include "framework/Localizer/LocalizationManager.h"
#include "framework/Localizer/LocalizedImage.h"
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/text/LabelWidget.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using engine::SystemLanguage;

// Supplies the overrides a concrete entry point needs and does nothing in them, so a test can make
// it Current without navigation or a start page.
class InertRoot : public EntryPointBase {
public:
    std::shared_ptr<NavigationControllerBase> InitNavigationController() override { return nullptr; }
    void SetStartPage(engine::SceneObject&) override {}
    UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject&) override { return nullptr; }
    UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject&) override { return nullptr; }
};

// The device language comes from the locale; each test sets LC_ALL and puts the old value back.
class LocalizationTest : public test::ResourceFolderTest {
protected:
    LocalizationTest() {
        // An empty optional records that the variable was unset, which differs from set but empty.
        if (const char* value = std::getenv("LC_ALL"))
            _saved = value;
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        // The registry is global: entries left by an earlier test are dropped before these are
        // registered.
        registry.Clear();
        engine::RegisterEngineTypes(registry);
        widgets::RegisterWidgetTypes(registry);
        RegisterFrameworkTypes(registry);
    }
    ~LocalizationTest() override {
        if (_saved)
            setenv("LC_ALL", _saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
        // The fixed language is static state and would override the scene in later tests.
        AppLocalizer::FixLanguage(std::nullopt);
        _engine.LiveScene().Clear();
        EntryPointBase::ResourcesLoader.reset();
        engine::TypeRegistry::Global().Clear();
    }

    // Makes another Root at each call, so one test can hold several localizers; callers pass the
    // returned one on explicitly instead of having it looked up.
    AppLocalizer& Localizer(bool system, std::string selected, std::vector<SystemLanguage> supported) {
        auto& localizer = engine::SceneObject::Create("Root").AddComponent<AppLocalizer>();
        localizer.SystemLanguage = system;
        localizer.SelectedLanguage = std::move(selected);
        localizer.SupportedLanguages = std::move(supported);
        return localizer;
    }

    std::optional<std::string> _saved;
};

TEST_F(LocalizationTest, TheLanguageCodeFollowsTheDeviceOrTheSceneChoice) {
    struct Case {
        const char* Name;
        const char* Locale;
        bool System;
        const char* Selected;
        std::vector<SystemLanguage> Supported;
        const char* Code;
        int Errors;
    };
    const std::vector<SystemLanguage> all{SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::Hebrew,
                                          SystemLanguage::Spanish};
    // With System true the device language counts if it is listed in Supported, otherwise the code
    // is en, and Selected is ignored. With System false the device is ignored: Klingon gives en
    // and one error, though the device language is Hebrew and supported.
    const Case cases[] = {
        {"device Russian, supported", "ru_RU.UTF-8", true, "Default", all, "ru", 0},
        {"device Russian, not supported", "ru_RU.UTF-8", true, "Default", {SystemLanguage::English}, "en", 0},
        {"device Spanish has the pack's code", "es_ES.UTF-8", true, "", all, "sp", 0},
        {"the C locale is English", "C", true, "", all, "en", 0},
        {"fixed Default", "ru_RU.UTF-8", false, "Default", all, "en", 0},
        {"fixed Hebrew whatever the device", "ru_RU.UTF-8", false, "Hebrew", all, "he", 0},
        {"fixed name of no language", "he_IL.UTF-8", false, "Klingon", all, "en", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        setenv("LC_ALL", c.Locale, 1);
        const AppLocalizer& localizer = Localizer(c.System, c.Selected, c.Supported);
        engine::LogCapture log;
        EXPECT_EQ(LocalizationManager::GetCurrentLanguageExtension(&localizer), c.Code);
        EXPECT_EQ(LocalizationManager::GetCurrentLanguageExtension(&localizer), c.Code);
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(static_cast<int>(errors.size()), c.Errors) << "logged once however often it is asked";
        if (c.Errors) {
            EXPECT_NE(errors[0].find("\"Klingon\""), std::string::npos) << errors[0];
        }
    }
}

TEST_F(LocalizationTest, AFixedLanguageFromTheHostOverridesTheScene) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    AppLocalizer::FixLanguage(SystemLanguage::Hebrew);
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    // Kept inactive so the component is configured before activation.
    root.SetActive(false);
    auto& localizer = root.AddComponent<AppLocalizer>();
    localizer.SupportedLanguages = {SystemLanguage::Hebrew};
    root.SetActive(true);
    // The override is written into the component's own fields, so code reading them sees Hebrew
    // although the device says German.
    EXPECT_FALSE(localizer.SystemLanguage);
    EXPECT_EQ(localizer.SelectedLanguage, "Hebrew");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageExtension(&localizer), "he");
}

TEST_F(LocalizationTest, ComponentLockalizerWritesTheValueOfTheCurrentLanguage) {
    struct Case {
        const char* Name;
        bool System;
        const char* Selected;
        std::vector<SystemLanguage> Languages;
        bool Target;
        const char* Text;
        int Errors;
    };
    // Languages and values are paired by index. A German device with {Russian, German} finds index
    // 1 and writes second; German at 0 and 1 stops at 0 and writes first; French is not in the
    // list, so the default value is written.
    const Case cases[] = {
        {"German listed twice takes the first",
         false,
         "German",
         {SystemLanguage::German, SystemLanguage::German},
         true,
         "first",
         0},
        {"a language without a value", false, "French", {SystemLanguage::German}, true, "default", 0},
        {"default values", false, "Default", {SystemLanguage::German}, true, "default", 0},
        {"device language", true, "", {SystemLanguage::Russian, SystemLanguage::German}, true, "second", 0},
        {"no target", false, "German", {SystemLanguage::German}, false, "untouched", 1},
    };
    // A German locale with another region and no encoding suffix must still count as German.
    setenv("LC_ALL", "de_AT", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The supported list is empty, yet the device row still yields second: the component does
        // not need the device language to be listed there.
        AppLocalizer& localizer = Localizer(c.System, c.Selected, {});
        engine::SceneObject& object = engine::SceneObject::Create("Caption");
        auto& label = object.AddComponent<widgets::LabelWidget>();
        label.Text = "untouched";
        // Inactive while the fields are filled, because the value is written on activation.
        object.SetActive(false);
        auto& lockalizer = object.AddComponent<ComponentLockalizer>();
        lockalizer.AppLocalizer = engine::Ref<AppLocalizer>(&localizer);
        lockalizer.DefaultValue.Type = SerializeType::String;
        lockalizer.DefaultValue.StringValue = "default";
        lockalizer.LanguageObjectPair = c.Languages;
        // Two values are added whatever the row's languages; a value past the end of the language
        // list has no language and is not chosen.
        for (const char* text : {"first", "second"}) {
            SerializableValue value;
            value.Type = SerializeType::String;
            value.StringValue = text;
            lockalizer.LocalizationValues.push_back(value);
        }
        if (c.Target) {
            lockalizer.TargetComponent = engine::Ref<engine::Component>(&label);
            lockalizer.TargetField = "Text";
        }
        engine::LogCapture log;
        object.SetActive(true);
        EXPECT_EQ(label.Text, c.Text);
        EXPECT_EQ(static_cast<int>(log.Messages(engine::LogLevel::Error).size()), c.Errors);
    }
}

TEST_F(LocalizationTest, ComponentLockalizerNamesAFieldThatCannotTakeTheValue) {
    engine::SceneObject& object = engine::SceneObject::Create("Caption");
    auto& label = object.AddComponent<widgets::LabelWidget>();
    object.SetActive(false);
    auto& lockalizer = object.AddComponent<ComponentLockalizer>();
    // An Int value cannot go into the string field Text. No languages are listed, so this default
    // is what the component tries to write.
    lockalizer.DefaultValue.Type = SerializeType::Int;
    lockalizer.TargetComponent = engine::Ref<engine::Component>(&label);
    lockalizer.TargetField = "Text";
    engine::LogCapture log;
    object.SetActive(true);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Caption'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Text\""), std::string::npos) << errors[0];
}

// A text atlas per language with a 301 x 100 sprite, and an artwork scale of 2 written with a decimal comma.
TEST_F(LocalizationTest, LocalizedImageTakesTheLanguagesAtlasAndScalesToTheSprite) {
    // Needed so the store can load a resource as type Atlas.
    widgets::AtlasLoader::RegisterAssetTypes();
    for (const char* code : {"en", "ru"}) {
        const std::string path = std::string("Graphics/Atlases/texts_") + code + "/texts_" + code;
        Add(path + ".png", test::Png(512, 128));
        Add(path + ".atlas",
            R"({"texture": "texts_)" + std::string(code) +
                R"(.png", "sprites": [{"name": "title", "x": 1, "y": 1, "width": 301, "height": 100}]})");
    }
    Add("ScalingRules.json", R"({"scaleCoeff": "2,0"})");
    Mount();
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    setenv("LC_ALL", "ru_RU.UTF-8", 1);

    // The root stays inactive: only its AppLocalizer is read.
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    root.SetActive(false);
    EntryPointBase::Current = engine::Ref<EntryPointBase>(&root.AddComponent<InertRoot>());
    root.AddComponent<AppLocalizer>().SupportedLanguages = {SystemLanguage::English, SystemLanguage::Russian};
    engine::SceneObject& title = engine::SceneObject::Create("Title");
    auto& widget = title.AddComponent<widgets::SpriteWidget>();
    widget.SpriteName = "title";
    title.AddComponent<LocalizedImage>().Scale = true;
    _engine.RunFrames(1);
    ASSERT_TRUE(widget.Atlas);
    // Compares addresses: the widget must hold the very atlas the store returns for this path, not
    // another copy.
    EXPECT_EQ(widget.Atlas.Get(), engine::ResourceStore::Current().Load(LocalizedImage::AtlasPath("ru"), "Atlas"));
    EXPECT_EQ(widget.SpriteName, "title");
    // The sprite size is divided by the scale: 301 / 2 = 150.5 comes out as 150, and 100 / 2 as
    // 50.
    EXPECT_EQ(widget.Width, 150);
    EXPECT_EQ(widget.Height, 50);

    // The device changes language while the app runs: the next frame follows it.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    _engine.RunFrames(1);
    EXPECT_EQ(widget.Atlas.Get(), engine::ResourceStore::Current().Load(LocalizedImage::AtlasPath("en"), "Atlas"));
    // Current is static and the fixture does not reset it, so the test clears it before the scene
    // is emptied.
    EntryPointBase::Current = {};
}

} // namespace
} // namespace BrightloomLib
