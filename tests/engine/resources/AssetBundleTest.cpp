/*
 * Opens small zip bundles from a temporary folder and checks what AssetBundle gives back. The
 * fixture makes that folder the streaming assets path, so a bare name and a full path lead to the
 * same file. The tests follow a bundle from loading through lookup to unloading, and on to the
 * ResourceStore that takes over assets a bundle leaves behind. For refusals a LogCapture is
 * created first, then the null result and the logged reason are checked.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/DataPaths.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::TemporaryFolder;
using test::ZipWriter;

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataPaths::SetStreamingAssetsPath(_folder.Path());
        ZipWriter bundle;
        bundle.Add("Tasks/birds_3.png", "birds three");
        bundle.Add("Tasks/birds_3.png.meta", "cells: 14x12");
        bundle.Add("Tasks/cats_1.txt", "cats one", false);
        bundle.Write(_folder / "tasks.bundle");
        test::WriteRaw(_folder / "tasks.bundle.manifest", "ManifestFileVersion: 0\nCRC: 42\n");
    }
    // The path is static state that outlives the fixture; left set, it would lead later tests to
    // this test's folder.
    void TearDown() override { DataPaths::SetStreamingAssetsPath({}); }

    static std::string Text(Object* asset) {
        auto* text = dynamic_cast<TextAsset*>(asset);
        return text ? std::string(text->Text()) : "<none>";
    }

    TemporaryFolder _folder;
};

TEST_F(AssetBundleTest, LoadsAssetsByNameFromTheStreamingAssetsFolder) {
    const auto bundle = AssetBundle::LoadFromFile("tasks.bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->File(), (_folder / "tasks.bundle").lexically_normal());
    // Listed names come out in lower case although the entries were added under "Tasks/"; the
    // lookups below still use the capital T.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"tasks/birds_3.png", "tasks/birds_3.png.meta", "tasks/cats_1.txt"}));
    // Two entries start with this name, birds_3.png and birds_3.png.meta; without an extension the
    // lookup has to settle on the picture.
    Object* birds = bundle->LoadAsset("Tasks/birds_3", "TextAsset");
    EXPECT_EQ(Text(birds), "birds three");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Tasks/birds_3"), birds);
    EXPECT_EQ(Text(bundle->LoadAsset("Tasks/birds_3.png.meta", "TextAsset")), "cells: 14x12");
    EXPECT_EQ(Text(bundle->LoadAsset("Tasks/cats_1.txt", "TextAsset")), "cats one");

    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset("Tasks/dogs_1", "TextAsset"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load 'Tasks/dogs_1' as TextAsset: no such file in"));
}

TEST_F(AssetBundleTest, ManifestsAreReadAsTheirBytes) {
    EXPECT_EQ(AssetBundle::ReadManifest("tasks.bundle"), "ManifestFileVersion: 0\nCRC: 42\n");
    EXPECT_EQ(AssetBundle::ReadManifest(_folder / "tasks.bundle.manifest"), "ManifestFileVersion: 0\nCRC: 42\n");
    LogCapture log;
    EXPECT_EQ(AssetBundle::ReadManifest("missing.bundle"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.bundle.manifest"));
}

TEST_F(AssetBundleTest, AFileIsLoadedOnceAtATime) {
    auto first = AssetBundle::LoadFromFile("tasks.bundle");
    ASSERT_NE(first, nullptr);
    LogCapture log;
    // The full path has to be recognised as the file that was opened by its bare name.
    EXPECT_EQ(AssetBundle::LoadFromFile(_folder / "tasks.bundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is already loaded"));
    first->Unload(true);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(first->GetAllAssetNames().empty());
    EXPECT_EQ(first->LoadAsset("Tasks/birds_3", "TextAsset"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the bundle is unloaded"));
    // The bundle returned here is a temporary that dies at the end of the statement. Its
    // destruction has to release the file, or the next line would be refused as already loaded.
    EXPECT_NE(AssetBundle::LoadFromFile("tasks.bundle"), nullptr);
    EXPECT_NE(AssetBundle::LoadFromFile("tasks.bundle"), nullptr);
}

TEST_F(AssetBundleTest, UnloadingAllDestroysTheLoadedAssets) {
    auto bundle = AssetBundle::LoadFromFile("tasks.bundle");
    ASSERT_NE(bundle, nullptr);
    const AssetRef<TextAsset> held(bundle->LoadAsset<TextAsset>("Tasks/birds_3"));
    ASSERT_TRUE(held);
    // Passing true destroys assets even while an AssetRef holds them; the holder turns false
    // instead of dangling.
    bundle->Unload(true);
    EXPECT_FALSE(held);
}

TEST_F(AssetBundleTest, AssetsLeftByABundleGoToTheStoreUntilUnused) {
    ResourceStore store;
    const struct {
        const char* What;
        std::function<void(std::unique_ptr<AssetBundle>&)> Let;
    } ways[] = {
        {"unload keeping objects", [](auto& bundle) { bundle->Unload(false); }},
        {"destroyed without unloading", [](auto& bundle) { bundle.reset(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.What);
        auto bundle = AssetBundle::LoadFromFile("tasks.bundle");
        ASSERT_NE(bundle, nullptr);
        // AssetRef counts as a use and Ref does not, so the first sweep below frees cats_1 alone
        // and the second frees birds_3 once held is reset.
        AssetRef<TextAsset> held(bundle->LoadAsset<TextAsset>("Tasks/birds_3"));
        const Ref<TextAsset> weak(bundle->LoadAsset<TextAsset>("Tasks/cats_1"));
        ASSERT_TRUE(held && weak);
        way.Let(bundle);
        EXPECT_EQ(store.LoadedCount(), 2u);
        EXPECT_EQ(held->Text(), "birds three");
        EXPECT_EQ(weak->Text(), "cats one");

        EXPECT_EQ(store.UnloadUnusedAssets(), 1u);
        EXPECT_EQ(weak, nullptr);
        EXPECT_EQ(held->Text(), "birds three");
        held.Reset();
        EXPECT_EQ(store.UnloadUnusedAssets(), 1u);
        EXPECT_EQ(store.LoadedCount(), 0u);
    }
}

TEST_F(AssetBundleTest, MissingFoldersAndHostileFilesAreRefused) {
    ZipWriter hostile;
    // The name goes one folder down and three up, so it would end two levels above the root; the
    // load is refused as a whole.
    hostile.Add("Tasks/../../../home/evil.sh", "rm -rf");
    hostile.Write(_folder / "hostile.bundle");
    std::filesystem::create_directory(_folder / "folder.bundle");
    struct Case {
        const char* File;
        const char* Message;
    };
    const Case cases[] = {
        {"missing.bundle", "No such file or directory"},
        {"hostile.bundle", "entry 'Tasks/../../../home/evil.sh' is unsafe"},
        {"folder.bundle", "it is a folder, not a bundle file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFile(c.File), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Message))
            << ::testing::PrintToString(log.Messages(LogLevel::Error));
        // The message carries the resolved path, though the call passed only the bare name.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AssetBundle: cannot load '" + (_folder / c.File).string() + "'"));
    }
}

} // namespace
} // namespace engine
