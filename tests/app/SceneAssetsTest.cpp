/*
 * Takes asset-typed component fields through loading, dumping, failing and unloading. The fixture
 * writes a small resource folder and mounts it in a store; OpenHolder then opens a one-object
 * scene whose fields name assets by path, and Holder reaches the resulting component. The tests
 * compare what the fields hold with what the store returns for the same path, and read failures
 * from both the opener's error and the captured log. The type registry is shared by the whole
 * process, so it is cleared before and after a test.
 */
#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneDump.h"
#include "tests/app/AssetHolder.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "widgets/core/SpriteWidget.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace gridgami::app {
namespace {

using testing::AssetHolder;

void WriteRaw(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The qualified name matters: a plain WriteRaw here would find this function again and
    // recurse.
    engine::test::WriteRaw(file, bytes);
}

// A mono 16-bit WAV of `samples` silent samples at 8000 Hz.
std::string SilentWav(std::uint32_t samples) {
    std::string wav;
    // Appends the low `bytes` bytes of `value`, lowest first, as WAV expects: put(8000, 4) gives
    // 40 1F 00 00 in hex.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 800 samples give 36 + 1600 = 1636 in a file
    // of 1644 bytes.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // In order: chunk size 16, PCM, one channel, 8000 samples a second, 16000 bytes a second (8000
    // * 2), 2 bytes per sample frame, 16 bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    wav.append(samples * 2, '\0');
    return wav;
}

// A resource folder with one asset of every kind, an engine for the prefab store, and the app's types and loaders.
class SceneAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Global().Clear();
        RegisterAppTypes(engine::TypeRegistry::Global());
        RegisterAppAssetLoaders();
        // AssetHolder is a test type, so it is registered here under the name that the scene and
        // prefab JSON below use.
        engine::TypeRegistry::Global().Register<AssetHolder, engine::Component>("AssetHolder");

        const auto png = engine::PngCodec::Encode(engine::Image(4, 2, engine::Color32(255, 0, 0, 255)));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-written folder.
        ASSERT_TRUE(png);
        const std::string pngBytes(png.Value().begin(), png.Value().end());
        WriteRaw(_folder / "res/art/board.png", pngBytes);
        WriteRaw(_folder / "res/art/sheet.png", pngBytes);
        // The atlas names its texture relative to its own folder, and "dot" covers the left 2x2
        // half of the 4x2 image.
        WriteRaw(_folder / "res/art/sheet.atlas",
                 R"({"texture": "sheet.png", "sprites": [{"name": "dot", "x": 0, "y": 0, "width": 2, "height": 2}]})");
        WriteRaw(_folder / "res/sounds/click.wav", SilentWav(800));
        WriteRaw(_folder / "res/anim/fade.json", R"({"states": [{"name": "Idle", "clip": {"length": 1}}]})");
        WriteRaw(_folder / "res/prefabs/badge.json",
                 R"({"objects": [{"name": "Badge", "components": [{"type": "SpriteWidget",
                     "fields": {"Atlas": "art/sheet", "SpriteName": "dot"}}]}]})");
        // Loading the card pulls in art/board for its own field and, through the included badge,
        // art/sheet as well.
        WriteRaw(_folder / "res/prefabs/card.json",
                 R"({"objects": [{"name": "Card", "components": [{"type": "AssetHolder",
                     "fields": {"Picture": "art/board"}}], "children": [{"prefab": "prefabs/badge"}]}]})");
        // The Template field names the very prefab that holds it, which makes the cycle for the
        // last test.
        WriteRaw(_folder / "res/prefabs/loop.json",
                 R"({"objects": [{"name": "Loop", "components": [{"type": "AssetHolder",
                     "fields": {"Template": "prefabs/loop"}}]}]})");
        ASSERT_TRUE(_store.Mount(_folder / "res"));
    }
    // gtest calls this before the fixture's members are destroyed, and also when SetUp stopped at
    // a failed assertion.
    void TearDown() override { engine::TypeRegistry::Global().Clear(); }

    // Opens a scene of one object "Holder" whose AssetHolder has `fields`; the opener's error, empty on success.
    std::string OpenHolder(const nlohmann::json& fields) {
        // nlohmann reads a braced list of string-keyed pairs as an object and other lists as
        // arrays, so the extra pair of braces around the object and the component makes each an
        // array of one.
        const nlohmann::json scene = {
            {"objects", {{{"name", "Holder"}, {"components", {{{"type", "AssetHolder"}, {"fields", fields}}}}}}}};
        // The scene file lies beside res, outside the mounted folder; a second call in the same
        // test overwrites it.
        WriteRaw(_folder / "scene.json", scene.dump());
        return SceneOpener::Open(_folder / "scene.json", _engine.LiveScene());
    }
    // Call this only after OpenHolder has returned an empty string, since neither lookup is
    // checked for null.
    AssetHolder& Holder() { return *_engine.LiveScene().Find("Holder")->GetComponent<AssetHolder>(); }

    // Members are destroyed in reverse order, so the folder is removed last, after the store
    // mounted on it and the engine are gone.
    engine::test::TemporaryFolder _folder;
    engine::Engine _engine;
    engine::ResourceStore _store;
    engine::LogCapture _log;
};

TEST_F(SceneAssets, FieldsOfEveryAssetKindResolveByResourcePathAndDumpBackToIt) {
    const nlohmann::json fields = {{"Picture", "art/board"},  {"Icon", "art/board"},   {"Sheet", "art/sheet"},
                                   {"Sound", "sounds/click"}, {"Motion", "anim/fade"}, {"Template", "prefabs/card"}};
    ASSERT_EQ(OpenHolder(fields), "");
    AssetHolder& holder = Holder();
    // Stops the test on an empty reference, because the lines below dereference all of them but
    // Icon's texture without a further check.
    ASSERT_TRUE(holder.Picture && holder.Icon && holder.Sheet && holder.Sound && holder.Motion && holder.Template);
    EXPECT_EQ(holder.Picture->Width(), 4);
    // The sprite covers the texture that the same path loads as a Texture, not a copy of it.
    EXPECT_EQ(holder.Icon->GetTexture().Get(), holder.Picture.Get());
    EXPECT_EQ(holder.Icon->TextureRect().width, 4.f);
    EXPECT_NE(holder.Sheet->GetSprite("dot"), nullptr);
    // 800 samples at 8000 Hz last 0.1 s.
    EXPECT_NEAR(holder.Sound->Length(), 0.1f, 1e-4f);
    EXPECT_EQ(holder.Motion->States().front().Name, "Idle");
    EXPECT_EQ(holder.Template->Root()->Name(), "Card");

    // Given to the dump so that loaded assets can be written as resource paths again.
    const engine::ResourceAssetResolver resolver(_store);
    const nlohmann::json dumped =
        nlohmann::json::parse(engine::SceneDump::Write(*_engine.LiveScene().Find("Holder"), &resolver));
    // Comparing the whole object also catches extra or missing fields; the order of the keys does
    // not count.
    EXPECT_EQ(dumped["objects"][0]["components"][0]["fields"], fields) << dumped.dump(2);
}

TEST_F(SceneAssets, AMissingAssetFailsTheSceneWithTheLoadersMessage) {
    struct Case {
        const char* Field;
        const char* Path;
        const char* TypeName;
    };
    // The Sheet row names a path that does exist, but as an image: a path counts as missing when
    // it has no asset of the type the field asks for.
    const Case cases[] = {
        {"Picture", "art/nothing", "Texture"},
        {"Icon", "art/nothing", "Sprite"},
        {"Sheet", "art/board", "Atlas"},
        {"Sound", "sounds/none", "AudioClip"},
        {"Motion", "anim/none", "AnimatorController"},
        {"Template", "prefabs/none", "Prefab"},
    };
    for (const Case& c : cases) {
        // Without this, an error logged for an earlier row would still be in the list searched
        // below.
        _log.Clear();
        const std::string error = OpenHolder({{c.Field, c.Path}});
        EXPECT_NE(error.find("/objects/0/components/0/fields/" + std::string(c.Field)), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("no ") + c.TypeName + " asset \"" + c.Path + "\""), std::string::npos)
            << error;
        // Only the start of the message is fixed, since the loader's own reason follows the colon.
        const std::string reason = "Resources: cannot load '" + std::string(c.Path) + "' as " + c.TypeName + ": ";
        bool logged = false;
        for (const std::string& message : _log.Messages(engine::LogLevel::Error))
            logged = logged || message.starts_with(reason);
        EXPECT_TRUE(logged) << c.Field << ": " << ::testing::PrintToString(_log.Messages(engine::LogLevel::Error));
        // A failed open must leave no half-built object in the live scene.
        EXPECT_EQ(_engine.LiveScene().RootCount(), 0u) << c.Field;
    }
}

TEST_F(SceneAssets, APrefabFieldHoldsATemplateThatCopiesAndGoesWithItsAsset) {
    ASSERT_EQ(OpenHolder({{"Template", "prefabs/card"}}), "");
    engine::Prefab* prefab = Holder().Template.Get();
    ASSERT_NE(prefab, nullptr);
    engine::SceneObject* root = prefab->Root();
    ASSERT_NE(root, nullptr);
    // The template sits in the prefab store, never running; its include and its assets came from the store too.
    EXPECT_EQ(root->GetScene(), &_engine.PrefabStore());
    EXPECT_FALSE(root->ActiveInHierarchy());
    EXPECT_EQ(root->GetComponent<AssetHolder>()->Picture.Get(), _store.Load<engine::Texture>("art/board"));
    const engine::SceneObject* badge = root->Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<widgets::SpriteWidget>()->Atlas.Get(), _store.Load<widgets::Atlas>("art/sheet"));

    // The copy is active although the template is not, and it brings the included child along.
    engine::SceneObject& copy = engine::Instantiate(*root);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_NE(copy.Find("Badge"), nullptr);
    // Loading it again gives the same asset and template.
    EXPECT_EQ(_store.Load<engine::Prefab>("prefabs/card"), prefab);

    // Taken before the unload, so that it can show the template object dying together with its
    // asset.
    const engine::Ref<engine::SceneObject> templateRoot(root);
    // From here on `prefab` and `root` must not be dereferenced; the references read as empty,
    // while the copy lives on by itself.
    _store.Unload(prefab);
    EXPECT_FALSE(templateRoot);
    EXPECT_FALSE(Holder().Template);
    EXPECT_NE(copy.Find("Badge"), nullptr);
}

TEST_F(SceneAssets, APrefabThatNamesItselfFailsInsteadOfLoadingForever) {
    // Counted before the failing load, so the check at the end shows that no partial template
    // stayed in the store.
    const std::size_t templates = _engine.PrefabStore().RootCount();
    const std::string error = OpenHolder({{"Template", "prefabs/loop"}});
    EXPECT_NE(error.find("no Prefab asset \"prefabs/loop\""), std::string::npos) << error;
    // The opener's error only names the asset; the cause, a prefab referring to itself, is found
    // in the log.
    bool named = false;
    for (const std::string& message : _log.Messages(engine::LogLevel::Error))
        named = named || message.find("the prefab refers to itself") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(_log.Messages(engine::LogLevel::Error));
    EXPECT_EQ(_engine.PrefabStore().RootCount(), templates);
    EXPECT_EQ(_engine.LiveScene().RootCount(), 0u);
}

} // namespace
} // namespace gridgami::app
