#pragma once

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace BrightloomLib::test {

inline std::string Png(int width, int height) {
    const auto bytes = engine::PngCodec::Encode(engine::Image(width, height, engine::Color32(9, 9, 9, 255))).Value();
    return {bytes.begin(), bytes.end()};
}

// An engine with a built-in resource store mounted from a temporary folder that each test fills with Add, and the
// engine's asset types registered.
class ResourceFolderTest : public ::testing::Test {
protected:
    ResourceFolderTest() { engine::RegisterEngineAssetLoaders(); }
    ~ResourceFolderTest() override {
        _store.reset();
        engine::UnregisterEngineAssetLoaders();
    }

    void Add(std::string_view file, std::string_view bytes) {
        const std::filesystem::path path = _folder / "Resources" / file;
        std::filesystem::create_directories(path.parent_path());
        engine::test::WriteRaw(path, bytes);
    }
    // Mounts what was added so far; the store lists a folder's files when it opens.
    engine::ResourceStore& Mount() {
        _store->Mount(_folder / "Resources");
        return *_store;
    }

    engine::Engine _engine;
    engine::test::TemporaryFolder _folder;
    std::unique_ptr<engine::ResourceStore> _store = std::make_unique<engine::ResourceStore>();
};

} // namespace BrightloomLib::test
