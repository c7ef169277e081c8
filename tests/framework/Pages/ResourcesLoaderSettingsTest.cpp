/*
 * Checks where settings entries put a loaded texture or one of its sprites, and what unloading
 * takes back. The fixture fills the global type registry, installs a fake loader in
 * EntryPointBase::ResourcesLoader and collects the loader's notes in `calls`; its destructor
 * undoes both, since these globals outlive a test. The tests fill the lists of a settings
 * component, run LoadAssets and then UnloadAssets, or activate the component, and compare targets,
 * recorded calls and logged errors. Targets are read back as short texts such as "tex" or
 * "[a,-,a]", which lets a table state the expected results.
 */
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/FrameworkTypes.h"
#include "framework/Pages/ResourcesLoaderSettingsWidgets.h"
#include "tests/framework/support/FakeResourcesLoader.h"
#include "widgets/WidgetTypes.h"
#include "widgets/canvas/CanvasImage.h"
#include "widgets/core/TextureWidget.h"

#include <array>
#include <gtest/gtest.h>

namespace BrightloomLib::testing {

// Image fields of every shape that a page's settings reach by name.
class ImageHolder : public engine::Component {
public:
    engine::AssetRef<engine::Texture> Picture;
    engine::AssetRef<engine::Sprite> Icon;
    std::vector<engine::AssetRef<engine::Sprite>> Icons;
    std::vector<engine::AssetRef<engine::Texture>> Pictures;
    std::array<engine::AssetRef<engine::Texture>, 3> PictureTriple;
    std::array<engine::AssetRef<engine::Sprite>, 2> IconPair;
    // Not an image, so an entry that names this field is refused: load and unload log one error
    // each and the value stays 0.
    int Count = 0;

    // Settings entries find a field by the strings given here, not by the C++ member name. A name
    // that is absent, such as "Missing" in the table below, is reported as an error.
    static void Reflect(engine::TypeBuilder<ImageHolder>& type) {
        type.Field("Picture", &ImageHolder::Picture)
            .Field("Icon", &ImageHolder::Icon)
            .Field("Icons", &ImageHolder::Icons)
            .Field("Pictures", &ImageHolder::Pictures)
            .Field("PictureTriple", &ImageHolder::PictureTriple)
            .Field("IconPair", &ImageHolder::IconPair)
            .Field("Count", &ImageHolder::Count);
    }
};

namespace {

// The path as the loader gets it. Entries say "Art/bg.png" while the recorded calls say "Art/bg",
// so the settings drop the extension before they ask.
constexpr const char* Background = "Art/bg";

class ResourcesLoaderSettingsTest : public ::testing::Test {
protected:
    ResourcesLoaderSettingsTest() {
        // The registry is shared by the whole process, so it is emptied before it is filled again
        // for this test.
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        registry.Clear();
        engine::RegisterEngineTypes(registry);
        widgets::RegisterWidgetTypes(registry);
        RegisterFrameworkTypes(registry);
        registry.Register<ImageHolder, engine::Component>("ImageHolder");
        loader->Known = {Background};
        // The callback keeps a bare `this`, and EntryPointBase shares ownership of the loader, so
        // the destructor must drop that share before the fixture is gone.
        loader->Note = [this](const std::string& line) { calls.push_back(line); };
        EntryPointBase::ResourcesLoader = loader;
        other = std::make_unique<engine::Texture>(2, 2);
        // The sprite covers the whole 2x2 texture and refers to it without owning it, so the
        // texture has to be made first.
        otherSprite = engine::Sprite::Create(engine::Ref<engine::Texture>(other.get()), {0, 0, 2, 2});
        otherSprite->SetName("other");
    }
    ~ResourcesLoaderSettingsTest() override {
        // Scene objects go first, while the loader and the registry that they may still use are in
        // place.
        engine.LiveScene().Clear();
        EntryPointBase::ResourcesLoader.reset();
        engine::TypeRegistry::Global().Clear();
    }

    // The settings stay inactive, so only explicit loads and unloads run.
    ResourcesLoaderSettingsWidgets& Settings() {
        engine::SceneObject& object = engine::SceneObject::Create("Page");
        // Switched off before the component is added; in the other order the component would join
        // an active object.
        object.SetActive(false);
        return object.AddComponent<ResourcesLoaderSettingsWidgets>();
    }

    // "tex" for the loaded texture, "other" for the test's own, a sprite's name, "-" for none.
    std::string Name(const engine::Object* asset) const {
        // The order of the checks matters: the test's own texture is told apart by its address
        // before the sprite cast, and a texture that is neither this one nor the loaded one shows
        // up as "?" in a failure.
        if (!asset)
            return "-";
        if (asset == other.get())
            return "other";
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(asset))
            return sprite->Name();
        return asset == loader->Loaded(Background) ? "tex" : "?";
    }
    std::string Describe(const engine::FieldValue& value) const {
        // A single image field arrives as an AssetReference, a vector or array as a FieldList
        // whose items are described by recursion. A value of another kind must not be passed in,
        // because the list pointer is used unchecked.
        if (const auto* asset = value.TryGet<engine::AssetReference>())
            return Name(asset->Target.Get());
        std::string text = "[";
        // The text starts as "[" with size 1, so the first item gets no comma and later ones do:
        // "[", "[a", "[a,-".
        for (const engine::FieldValue& item : *value.TryGet<engine::FieldList>())
            text += (text.size() > 1 ? "," : "") + Describe(item);
        return text + "]";
    }

    // Declared first, so the engine exists before the other members are built and goes after them.
    engine::Engine engine;
    std::shared_ptr<FakeResourcesLoader> loader = std::make_shared<FakeResourcesLoader>();
    std::vector<std::string> calls;
    // Declared before the sprite that refers to it, so it is destroyed after that sprite.
    std::unique_ptr<engine::Texture> other;
    std::unique_ptr<engine::Sprite> otherSprite;
};

// Runs one load and one unload for each shape of target. A refused target still costs exactly one
// loader call each way, because the texture belongs to the entry and not to the target.
TEST_F(ResourcesLoaderSettingsTest, ImagesGoToTheirTargetsThroughAccessorsAndFieldsAndAreTakenBack) {
    enum class Target { TextureWidget, CanvasImage, Holder };
    struct Case {
        const char* Name;
        Target Kind;
        // Empty for the two widget kinds, which need no field name; otherwise the registered name
        // of an ImageHolder field.
        const char* Field;
        // Selects the elements of a list field to fill: {true, false, true} with sprite "a" gives
        // "[a,-,a]". Empty for a single target.
        std::vector<bool> Positions;
        // Name of a sprite cut from the loaded texture. An unknown name such as "zzz" leaves the
        // target without an image and logs nothing.
        const char* Sprite;
        const char* Loaded;
        const char* Unloaded;
        // Errors logged by the load and by the unload.
        int Errors;
    };
    // Vectors grow to the number of positions and keep that length on unload: Icons starts with 2
    // elements, has 3 positions and ends as "[-,-,-]". Elements marked false are left alone both
    // ways, so "other" survives in the middle of PictureTriple. IconPair cannot grow from 2 to 3,
    // so it is refused as a whole, once by the load and once by the unload, which makes 2 errors.
    const Case cases[] = {
        {"texture widget", Target::TextureWidget, "", {}, "", "tex", "-", 0},
        {"canvas image sprite", Target::CanvasImage, "", {}, "b", "b", "-", 0},
        {"canvas image, no such sprite", Target::CanvasImage, "", {}, "zzz", "-", "-", 0},
        {"texture field", Target::Holder, "Picture", {}, "", "tex", "-", 0},
        {"sprite field", Target::Holder, "Icon", {}, "a", "a", "-", 0},
        {"sprite field, no such sprite", Target::Holder, "Icon", {}, "nope", "-", "-", 0},
        {"sprite list shorter than the positions",
         Target::Holder,
         "Icons",
         {true, false, true},
         "a",
         "[a,-,a]",
         "[-,-,-]",
         0},
        {"texture list", Target::Holder, "Pictures", {false, true}, "", "[-,tex]", "[-,-]", 0},
        {"texture array as long as the positions",
         Target::Holder,
         "PictureTriple",
         {true, false, true},
         "",
         "[tex,other,tex]",
         "[-,other,-]",
         0},
        {"fixed array shorter than the positions",
         Target::Holder,
         "IconPair",
         {true, false, true},
         "a",
         "[other,-]",
         "[other,-]",
         2},
        {"field of another kind", Target::Holder, "Count", {}, "", "0", "0", 2},
        {"no such field", Target::Holder, "Missing", {}, "", "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResourcesLoaderSettingsWidgets& settings = Settings();
        engine::SceneObject& shown = engine::SceneObject::Create("Shown", &settings.GetSceneObject());
        engine::Component* component = nullptr;
        std::function<std::string()> describe;
        switch (c.Kind) {
        case Target::TextureWidget: {
            auto& widget = shown.AddComponent<widgets::TextureWidget>();
            // Starts with a different texture to show that loading replaces it and that unloading
            // leaves none instead of bringing the earlier one back.
            widget.Texture = other.get();
            component = &widget;
            describe = [this, &widget] { return Name(widget.Texture.Get()); };
            break;
        }
        case Target::CanvasImage: {
            auto& image = shown.AddComponent<widgets::CanvasImage>();
            component = &image;
            describe = [this, &image] { return Name(image.Sprite.Get()); };
            break;
        }
        case Target::Holder: {
            auto& holder = shown.AddComponent<ImageHolder>();
            // One element fewer than the three positions of the "Icons" case, so the load has to
            // resize the list.
            holder.Icons.resize(2);
            holder.PictureTriple[1] = other.get();
            holder.IconPair[0] = otherSprite.get();
            component = &holder;
            // Reads the field through the registry, by the same name the entry uses. "Count" and
            // "Missing" are handled apart, since the one holds no asset and the other has no field
            // to read.
            describe = [this, &holder, field = std::string(c.Field)] {
                if (field == "Count")
                    return std::to_string(holder.Count);
                if (field == "Missing")
                    return std::string();
                return Describe(engine::TypeRegistry::Global().GetField(holder, field));
            };
            break;
        }
        }
        AssetToLoad image;
        image.Path = std::string(Background) + ".png";
        image.ObjectsToLoading.push_back(
            {engine::Ref<engine::Component>(component), c.Field, c.Positions, c.Sprite, {}});
        settings.ImagesToLoad.push_back(image);

        engine::LogCapture log;
        settings.LoadAssets();
        EXPECT_EQ(describe(), c.Loaded);
        // The list holds a copy of `image`, so the result has to be read from the settings; the
        // local entry never receives a texture.
        EXPECT_EQ(Name(settings.ImagesToLoad[0].LoadedTexture.Get()), "tex");
        settings.UnloadAssets();
        EXPECT_EQ(describe(), c.Unloaded);
        EXPECT_FALSE(settings.ImagesToLoad[0].LoadedTexture);
        EXPECT_EQ(calls, (std::vector<std::string>{"Load Art/bg", "Unload Art/bg"}));
        // A fatal check, so a wrong number of errors stops the test before the wording of the
        // messages is examined.
        ASSERT_EQ(static_cast<int>(log.Messages(engine::LogLevel::Error).size()), c.Errors);
        // Each message must let a reader find the faulty entry: the path of the object, the
        // component type and the quoted field name.
        for (const std::string& error : log.Messages(engine::LogLevel::Error)) {
            EXPECT_NE(error.find("'Page/Shown'"), std::string::npos) << error;
            EXPECT_NE(error.find("ImageHolder"), std::string::npos) << error;
            EXPECT_NE(error.find(std::string("\"") + c.Field + "\""), std::string::npos) << error;
        }
        // The cases share one fixture, so the calls and the page are removed here; otherwise the
        // next case would see more than its own two calls.
        calls.clear();
        engine::DestroyImmediate(&settings.GetSceneObject());
    }
}

// An entry needs both a path and a target. The first one lacks targets, the second lacks a path,
// and neither reaches the loader.
TEST_F(ResourcesLoaderSettingsTest, EntriesWithoutTargetsOrPathAreNeitherLoadedNorUnloaded) {
    ResourcesLoaderSettingsWidgets& settings = Settings();
    auto& widget = engine::SceneObject::Create("Shown").AddComponent<widgets::TextureWidget>();
    AssetToLoad untargeted;
    untargeted.Path = "Art/bg.png";
    AssetToLoad pathless;
    pathless.ObjectsToLoading.push_back({engine::Ref<engine::Component>(&widget)});
    settings.ImagesToLoad = {untargeted, pathless};
    settings.LoadAssets();
    settings.UnloadAssets();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(settings.ImagesToLoad[0].LoadedTexture);
}

TEST_F(ResourcesLoaderSettingsTest, AMissingMaterialIsLoggedAndTheOthersAreServed) {
    ResourcesLoaderSettingsWidgets& settings = Settings();
    engine::Material material;
    AssetToLoad entry;
    entry.Path = "Art/bg.png";
    // The first target has no material and the second has one, so the error for the first must not
    // keep the second from being served. Both share a single load.
    entry.ObjectsToLoading = {ObjectToAttach{}, ObjectToAttach{}};
    entry.ObjectsToLoading[1].Material = &material;
    settings.MaterialsToLoad.push_back(entry);
    // This entry holds a texture but has no path or targets. Unloading clears its reference
    // without a loader call, as the two recorded calls below show.
    AssetToLoad detected;
    detected.LoadedTexture = other.get();
    settings.DetectedMaterials.push_back(detected);

    engine::LogCapture log;
    settings.LoadAssets();
    EXPECT_EQ(Name(material.MainTexture().Get()), "tex");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Missing material! Art/bg.png"});
    settings.UnloadAssets();
    EXPECT_EQ(material.MainTexture().Get(), nullptr);
    // The count covers both directions: the missing material is reported once by the load and once
    // more by the unload.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"Load Art/bg", "Unload Art/bg"}));
    EXPECT_FALSE(settings.DetectedMaterials[0].LoadedTexture);
}

TEST_F(ResourcesLoaderSettingsTest, EventsFramePhasesAndRemoveSafelyKeepsWhatWasLoaded) {
    ResourcesLoaderSettingsWidgets& settings = Settings();
    auto& widget = engine::SceneObject::Create("Shown").AddComponent<widgets::TextureWidget>();
    AssetToLoad entry;
    entry.Path = "Art/bg.png";
    entry.ObjectsToLoading.push_back({engine::Ref<engine::Component>(&widget)});
    settings.ImagesToLoad.push_back(entry);
    // The same entry is in both lists, so the rules text below names its two paths twice:
    // duplicates are not merged.
    settings.MaterialsToLoad.push_back(entry);
    std::vector<std::string> events;
    // Each event records how many loader calls came before it: "LoadStarted 0" followed by
    // "LoadFinished 2" means that two calls fell between them.
    settings.LoadStarted.Add([&] { events.push_back("LoadStarted " + std::to_string(calls.size())); });
    settings.LoadFinished.Add([&] { events.push_back("LoadFinished " + std::to_string(calls.size())); });
    EXPECT_EQ(settings.GetLoadUnloadRules(), "\nAssets/Resources/Art/bg.png\nAssets/Resources/Art/bg.png.meta"
                                             "\nAssets/Resources/Art/bg.png\nAssets/Resources/Art/bg.png.meta");

    engine::LogCapture log;
    settings.GetSceneObject().SetActive(true);
    // This reference turns empty once the component is destroyed, which is how the removal is
    // observed.
    const engine::Ref<ResourcesLoaderSettingsBase> ref(&settings);
    ref->RemoveSafely();
    EXPECT_FALSE(ref);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadStarted 0", "LoadFinished 2", "LoadStarted 2", "LoadFinished 4"}));
    EXPECT_EQ(Name(widget.Texture.Get()), "tex") << "removing does not unload";
    EXPECT_EQ(calls.size(), 4u);
}

} // namespace
} // namespace BrightloomLib::testing
