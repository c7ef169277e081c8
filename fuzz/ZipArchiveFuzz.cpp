#include "engine/core/Log.h"
#include "engine/resources/ZipArchive.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// Whatever the bytes, the archive is either refused or lists only safe, distinct file names, and every entry
// either fails to read or gives exactly its declared size, never above the limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
    (void)quiet;
    const auto archive = engine::ZipArchive::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.zip");
    if (!archive)
        return 0;
    archive->SetMaxEntrySize(1024 * 1024);
    for (const auto& entry : archive->Entries()) {
        if (!engine::ZipArchive::UnsafeNameReason(entry.Name).empty() || entry.Name.back() == '/' ||
            archive->Find(entry.Name) != &entry)
            std::abort();
        const auto bytes = archive->Read(entry);
        if (bytes && (bytes->size() != entry.Size || entry.Size > archive->MaxEntrySize()))
            std::abort();
    }
    return 0;
}
