#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A read-only zip archive (stored and deflate entries, no zip64, no encryption), from a file or from bytes in
// memory. Opening checks the whole central directory and refuses archives whose entry names could escape a folder
// ("..", absolute names, backslashes, empty or NUL parts) or repeat, so every listed name is a safe relative path.
// Reading an entry checks its local header, never inflates past its declared size or the archive's limit, and
// verifies the CRC. Failures are logged once with the archive's label and the reason; nothing throws.
// Open and the setters are for one thread; Read is safe from any number of threads at once.
class ZipArchive {
public:
    struct Entry {
        std::string Name;
        std::uint64_t Size = 0;
        std::uint64_t CompressedSize = 0;
        std::uint16_t Method = 0;
        std::uint16_t Flags = 0;
        std::uint32_t Crc32 = 0;
        std::uint64_t LocalHeaderOffset = 0;
    };

    // The largest entry Read inflates unless SetMaxEntrySize says otherwise; a bigger one is refused as a bomb.
    static constexpr std::uint64_t DefaultMaxEntrySize = 256ull * 1024 * 1024;

    // Null (and logged) when the file cannot be read or is not a sound zip archive. The file stays open while
    // the archive lives.
    static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& file);
    // The same over bytes in memory; `label` names the archive in messages.
    static std::unique_ptr<ZipArchive> FromBytes(std::vector<std::uint8_t> bytes, std::string label);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Files only, in central directory order; folder entries (names ending in '/') are left out.
    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* Find(std::string_view name) const;
    const std::string& Label() const { return _label; }

    // The entry's bytes, or empty (and logged) when it is damaged, lies about its sizes, is too big or uses a
    // method this reader lacks.
    std::optional<std::vector<std::uint8_t>> Read(const Entry& entry) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;

    std::uint64_t MaxEntrySize() const { return _maxEntrySize; }
    void SetMaxEntrySize(std::uint64_t bytes) { _maxEntrySize = bytes; }

    // Why `name` is unsafe as a relative path inside a folder, or empty when it is safe.
    static std::string_view UnsafeNameReason(std::string_view name);

private:
    ZipArchive(std::string label, int fd, std::uint64_t size, std::vector<std::uint8_t> bytes);
    bool ReadCentralDirectory();
    bool ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const;
    bool Fail(std::string_view reason) const;
    bool Fail(const Entry& entry, std::string_view reason) const;

    std::string _label;
    int _fd = -1;
    std::uint64_t _size = 0;
    std::vector<std::uint8_t> _bytes;
    std::vector<Entry> _entries;
    std::unordered_map<std::string_view, std::size_t> _byName;
    std::uint64_t _maxEntrySize = DefaultMaxEntrySize;
};

} // namespace engine
