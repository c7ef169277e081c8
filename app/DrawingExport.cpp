/*
 * Copies the saved drawings out of the capture folder under readable names and reports the result
 * as one line and an exit code. Run settles the two folders and calls Copy, which lists and sorts
 * the drawings, reads each one and hands its bytes to CopyOne. That tries one name after another
 * until it finds the same picture already there or creates a new file. Existing files are never
 * overwritten, so an export can be repeated and adds only what is new.
 */
#include "app/DrawingExport.h"

#include "app/XdgFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <span>
#include <unistd.h>
#include <utility>
#include <vector>

namespace gridgami::app {
namespace {

// Unix time of the gallery's time stamp zero (GalleryHelper::EpochStart).
constexpr std::int64_t EpochStartUnixSeconds = 8 * 60 * 60;
// Beyond this many pictures of one second, something else is filling the folder.
constexpr int MaximumNameVariants = 100;

// Exists is kept apart from Failed because CopyOne answers it with the next name, while a failure
// ends the attempt.
enum class Written { Done, Exists, Failed };

// Creates `file` only when nothing is there (O_EXCL: never over a file that appeared meanwhile) and writes the
// bytes; a failed write leaves no partial file behind.
Written WriteNew(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return Written::Exists;
        engine::Log::Error("Cannot create " + file.string() + ": " + std::strerror(errno));
        return Written::Failed;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so each round continues at done; a call
        // interrupted by a signal is repeated.
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        done += static_cast<std::size_t>(wrote);
    }
    // The error is saved before close and unlink can change errno. The fsync runs only once all
    // bytes are written, and its failure also removes the file.
    const int error = done < bytes.size() ? errno : (::fsync(descriptor) == 0 ? 0 : errno);
    ::close(descriptor);
    if (error == 0)
        return Written::Done;
    ::unlink(file.c_str());
    engine::Log::Error("Cannot write " + file.string() + ": " + std::strerror(error));
    return Written::Failed;
}

// A file that cannot be read counts as different; CopyOne then finds its name taken and moves on
// to the next.
bool HoldsTheSameBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    if (!engine::FileSystem::Exists(file))
        return false;
    const std::optional<std::vector<std::uint8_t>> there =
        engine::FileSystem::ReadAllBytes(file, engine::FileSystem::DefaultReadLimit);
    return there && std::ranges::equal(*there, bytes);
}

// "NAME.png", then "NAME (2).png", "NAME (3).png", ...
std::filesystem::path Variant(const std::filesystem::path& folder, const std::string& name, int variant) {
    if (variant == 1)
        return folder / name;
    // The name must end in the image extension, or this cuts off the wrong characters; a shorter
    // name would make the subtraction wrap around.
    const std::string stem = name.substr(0, name.size() - GalleryHelper::ImageExtension.size());
    return folder / (stem + " (" + std::to_string(variant) + ")" + std::string(GalleryHelper::ImageExtension));
}

enum class Outcome { Copied, AlreadyThere, Failed };

// Say two different pictures share one second. The first becomes NAME.png; the second finds other
// bytes there, gets Exists and becomes "NAME (2).png". On a repeated export both are found and
// nothing is written. Two drawings with equal bytes and the same name share one file.
Outcome CopyOne(std::span<const std::uint8_t> bytes, const std::filesystem::path& target, const std::string& name) {
    for (int variant = 1; variant <= MaximumNameVariants; ++variant) {
        const std::filesystem::path file = Variant(target, name, variant);
        if (HoldsTheSameBytes(file, bytes))
            return Outcome::AlreadyThere;
        switch (WriteNew(file, bytes)) {
        case Written::Done:
            return Outcome::Copied;
        case Written::Failed:
            return Outcome::Failed;
        case Written::Exists:
            // Leaves only the switch, so the loop goes on to the next variant.
            break;
        }
    }
    engine::Log::Error("No free name for " + name + " in " + target.string() + ": " +
                       std::to_string(MaximumNameVariants) + " files of that name are there already");
    return Outcome::Failed;
}

} // namespace

std::filesystem::path DrawingExport::DefaultFolder() {
    return XdgFolders::Pictures() / "gridgami";
}

// The name shows local time, so it depends on the time zone of the machine. Stamp 0 becomes Unix
// second 28800, which is 08:00 UTC on the first day of Unix time.
std::string DrawingExport::FileNameOf(std::int64_t timeStamp) {
    // The addition below would overflow for such stamps, which is undefined for signed numbers.
    // The empty result makes Copy fall back on the file's own name.
    if (timeStamp > std::numeric_limits<std::int64_t>::max() - EpochStartUnixSeconds)
        return {};
    const std::time_t unix = static_cast<std::time_t>(timeStamp + EpochStartUnixSeconds);
    std::tm local{};
    char text[64];
    // Fails for a time whose year does not fit std::tm, or a text longer than the buffer.
    if (!::localtime_r(&unix, &local) || std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local) == 0)
        return {};
    return text + std::string(GalleryHelper::ImageExtension);
}

DrawingExport::Counts DrawingExport::Copy(const std::filesystem::path& captureFolder,
                                          const std::filesystem::path& target) {
    Counts counts;
    // Pairs compare by stamp first and then by path, which settles the order within one second.
    std::vector<std::pair<std::int64_t, std::string>> drawings;
    const std::string pattern =
        std::string(GalleryHelper::ScreenshotPath) + "*" + std::string(GalleryHelper::ImageExtension);
    for (const std::string& path : engine::FileSystem::ListFiles(captureFolder, pattern)) {
        const std::string name = std::filesystem::path(path).filename().string();
        // Files whose names hold no time stamp are passed over and do not count as failures.
        if (const std::optional<std::int64_t> stamp = GalleryHelper::TimeStampOf(name))
            drawings.emplace_back(*stamp, path);
    }
    // Returns before the target folder is made, so an export without drawings leaves no empty
    // folder.
    if (drawings.empty())
        return counts;
    if (!engine::FileSystem::CreateDirectory(target)) {
        // Without a target no drawing can be copied, so all of them count as failed.
        counts.Failed = static_cast<int>(drawings.size());
        return counts;
    }
    // Oldest first, so pictures of one second get their "(2)" in the same order every time.
    std::ranges::sort(drawings);
    for (const auto& [stamp, path] : drawings) {
        const std::optional<std::vector<std::uint8_t>> bytes =
            engine::FileSystem::ReadAllBytes(path, engine::FileSystem::DefaultReadLimit);
        if (!bytes) {
            // One unreadable drawing does not stop the others.
            ++counts.Failed;
            continue;
        }
        std::string name = FileNameOf(stamp);
        if (name.empty())
            name = std::filesystem::path(path).filename().string();
        switch (CopyOne(*bytes, target, name)) {
        case Outcome::Copied:
            ++counts.Copied;
            break;
        case Outcome::AlreadyThere:
            ++counts.AlreadyThere;
            break;
        case Outcome::Failed:
            ++counts.Failed;
            break;
        }
    }
    return counts;
}

int DrawingExport::Run(const std::string& dataFolder, const std::string& target) {
    const std::filesystem::path folder = target.empty() ? DefaultFolder() : std::filesystem::path(target);
    // A --data-dir that does not exist holds no drawings; it is not made for the export.
    const std::filesystem::path captures = (dataFolder.empty() ? engine::DataPaths::PersistentDataPath() : dataFolder) +
                                           std::string(GalleryHelper::CaptureFolder);
    const Counts counts = Copy(captures, folder);
    std::string line = "Copied " + std::to_string(counts.Copied) + (counts.Copied == 1 ? " drawing" : " drawings") +
                       " into " + folder.string();
    if (counts.AlreadyThere > 0)
        line += " (" + std::to_string(counts.AlreadyThere) + " already there)";
    if (counts.Failed > 0)
        line += "; " + std::to_string(counts.Failed) + " could not be copied";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // A single failure gives 1 even if other drawings were copied. Drawings already there are no
    // failure, and neither is having none at all.
    return counts.Failed > 0 ? 1 : 0;
}

} // namespace gridgami::app
