/*
 * Trims the two gallery folders together. Collect merges both listings into one map keyed by file
 * name, so a capture and its thumbnail share an Entry, while each folder keeps its own count.
 * Check sorts the entries by age and deletes from the old end, lowering the counts as files go
 * instead of listing the folders again.
 */
#include "game/Scripts/Pages/Gallery/GalleryLimit.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

namespace gridgami {
namespace {

struct Entry {
    std::int64_t Stamp = 0;
    bool HasCapture = false;
    bool HasThumb = false;
};

// Gallery files of the folder by name; the count is how many there are.
std::size_t Collect(const std::string& folder, bool Entry::*present, std::map<std::string, Entry>& entries) {
    if (!engine::FileSystem::DirectoryExists(folder))
        return 0;
    std::size_t count = 0;
    for (const std::string& file : engine::FileSystem::ListFiles(folder, "*.png")) {
        std::string name = std::filesystem::path(file).filename().string();
        const std::optional<std::int64_t> stamp = GalleryHelper::TimeStampOf(name);
        if (!stamp)
            continue;
        // The first folder creates the entry and the second finds it by the same name. The name is
        // moved from here, so it must not be read afterwards.
        Entry& entry = entries[std::move(name)];
        entry.Stamp = *stamp;
        entry.*present = true;
        ++count;
    }
    return count;
}

} // namespace

std::size_t GalleryLimit::Check(const std::string& captureFolder, const std::string& thumbsFolder,
                                std::string_view keptFileName, std::size_t limit) {
    std::map<std::string, Entry> entries;
    std::size_t captures = Collect(captureFolder, &Entry::HasCapture, entries);
    std::size_t thumbs = Collect(thumbsFolder, &Entry::HasThumb, entries);

    std::vector<std::pair<std::string, Entry>> oldestFirst;
    for (const auto& [name, entry] : entries) {
        // The kept file is left out of the candidates, but Collect has already included it in the
        // totals: with a limit of 200 and 201 captures, the new one among them, one older pair
        // goes.
        if (name != keptFileName)
            oldestFirst.emplace_back(name, entry);
    }
    // Names that differ only in leading zeros share a stamp; the name settles their order.
    std::sort(oldestFirst.begin(), oldestFirst.end(), [](const auto& a, const auto& b) {
        // Comparing the numbers puts stamp 9 before stamp 10, which comparing the names would
        // reverse.
        return std::tie(a.second.Stamp, a.first) < std::tie(b.second.Stamp, b.first);
    });

    std::size_t deleted = 0;
    for (const auto& [name, entry] : oldestFirst) {
        // Tested once per name, so a pair goes whole even when one folder alone is over: 201
        // captures and 150 thumbnails become 200 and 149.
        if (captures <= limit && thumbs <= limit)
            break;
        if (entry.HasThumb) {
            // Stopping here leaves the pair whole. If the capture's delete fails instead, what
            // remains is a capture without a thumbnail, which GalleryMigration::MissingThumbnails
            // can find.
            if (!engine::FileSystem::Delete(std::filesystem::path(thumbsFolder) / name))
                break;
            --thumbs;
            ++deleted;
        }
        if (entry.HasCapture) {
            if (!engine::FileSystem::Delete(std::filesystem::path(captureFolder) / name))
                break;
            --captures;
            ++deleted;
        }
    }
    // Uses the count after trimming and logs at 10, 20 and so on up to 100; the lower bound keeps
    // out 0, which also divides by 10.
    if (captures >= 1 && captures <= 100 && captures % 10 == 0)
        engine::Log::Info("#### gallery_has_" + std::to_string(captures) + "_images");
    return deleted;
}

} // namespace gridgami
