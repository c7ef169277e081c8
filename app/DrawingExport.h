#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace gridgami::app {

// Copies the gallery's saved drawings (full size, as saved) out of the data folder into a folder of the parent's,
// for --export-drawings. Each is named by the local date and time it was saved ("2026-12-24 18-30-05.png"). A file
// already there is never overwritten: one with the same picture counts as copied before, one with another picture
// makes the copy take the next free "NAME (2).png". Needs no display; main thread.
class DrawingExport {
public:
    struct Counts {
        int Copied = 0;
        // Copied by an earlier export.
        int AlreadyThere = 0;
        // Could not be read or written; each logged as an error naming the file.
        int Failed = 0;
    };

    // The Pictures folder's "gridgami" folder (XdgFolders::Pictures).
    static std::filesystem::path DefaultFolder();
    // "YYYY-MM-DD HH-MM-SS.png" of a gallery time stamp (GalleryHelper) in local time; empty when it is beyond
    // what the calendar functions take.
    static std::string FileNameOf(std::int64_t timeStamp);
    // Copies every drawing of `captureFolder` (the gallery's "screenshot<stamp>.png" files) into `target`, made
    // with its parents when missing.
    static Counts Copy(const std::filesystem::path& captureFolder, const std::filesystem::path& target);
    // The whole option: the drawings of `dataFolder` (--data-dir; the default data folder when empty) into
    // `target` (DefaultFolder() when empty), one line on standard output saying how many were copied. Returns
    // the exit code: 0, or 1 when a drawing could not be copied or the folder not made.
    static int Run(const std::string& dataFolder, const std::string& target);
};

} // namespace gridgami::app
