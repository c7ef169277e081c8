#pragma once

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "tools/gridgami-assets/atlas/Atlas.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gridgami::pipeline {

// The resource pack being assembled: entries by file name inside the zip ("<resource path>.<extension>").
// Every Add names a resource path without extension; adding a file name twice is an error, so two generators
// can never silently overwrite each other. Single-threaded.
class ResourcePack {
public:
    // The engine's fast setting (unfiltered, zlib level 3): measured on the whole pack, level 9 saves 2 MB of
    // 13 MB but adds 3.7 s to every build; flat art gains little from the slower levels.
    static constexpr int PngLevel = engine::PngCodec::DrawingCompressionLevel;

    struct Entry {
        std::vector<std::uint8_t> bytes;
        // PNG data is deflated already; storing it again deflated only costs time.
        bool compress = true;
    };

    void AddTexture(const std::string& path, const engine::Image& image);
    // Writes "<path>.png" and "<path>.atlas"; returns the built atlas for contact sheets and checks.
    BuiltAtlas AddAtlas(const Atlas& atlas);
    void AddJson(const std::string& path, const nlohmann::json& value);
    // fileName includes its extension ("Sounds/erase_sound.wav").
    void AddFile(const std::string& fileName, std::vector<std::uint8_t> bytes, bool compress);

    const std::map<std::string, Entry>& Entries() const { return _entries; }

    // Writes one standard zip, entries in name order with a fixed time stamp so equal inputs give equal packs.
    // libzip writes to a temporary file and renames it over path, so a failure leaves the old pack in place.
    void Write(const std::filesystem::path& path) const;

private:
    std::map<std::string, Entry> _entries;
};

} // namespace gridgami::pipeline
