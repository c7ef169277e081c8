/*
 * Collects entries in memory and lays them out as a zip archive: a local header and data for each
 * entry, then the central directory, then the end record. Add queues an entry and returns it for
 * changes, and nothing is computed until Bytes runs, so overrides count up to that moment.
 * ByteVector and Write both go through Bytes and differ only in where the result ends up. Names,
 * duplicates and overrides are not checked, which lets tests produce archives a reader must
 * refuse.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace engine::test {

// Writes small zip archives for tests, independently of the reader. Each entry's header fields can be overridden
// so a test can build the lies a hostile archive tells.
class ZipWriter {
public:
    // An unset optional is filled from the real data when the archive is written. The overrides
    // change header fields only, never the stored bytes.
    struct Entry {
        std::string Name;
        std::string Data;
        // Decides whether the data is really compressed. Method changes only what the headers say
        // about it.
        bool Deflate = true;
        std::optional<std::uint32_t> DeclaredSize;
        std::optional<std::uint32_t> DeclaredCompressedSize;
        std::optional<std::uint32_t> DeclaredCrc;
        // Goes into the local header alone. The central directory keeps Name, so the two can
        // disagree.
        std::optional<std::string> LocalName;
        std::uint16_t Flags = 0;
        // 0xFFFF means that the method follows Deflate: 8 when it is true, 0 when it is false.
        std::uint16_t Method = 0xFFFF;
    };

    Entry& Add(std::string name, std::string data, bool deflate = true) {
        _entries.push_back(Entry{std::move(name), std::move(data), deflate});
        return _entries.back();
    }

    std::string Bytes() const {
        std::string out;
        std::string directory;
        for (const Entry& entry : _entries) {
            const std::string stored = entry.Deflate ? Compress(entry.Data) : entry.Data;
            const std::uint16_t method = entry.Method != 0xFFFF ? entry.Method : entry.Deflate ? 8 : 0;
            // The CRC covers the data before compression, as the zip format requires.
            const std::uint32_t crc = entry.DeclaredCrc.value_or(static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(entry.Data.data()), static_cast<uInt>(entry.Data.size()))));
            const std::uint32_t size = entry.DeclaredSize.value_or(static_cast<std::uint32_t>(entry.Data.size()));
            const std::uint32_t compressed =
                entry.DeclaredCompressedSize.value_or(static_cast<std::uint32_t>(stored.size()));
            const std::string& localName = entry.LocalName ? *entry.LocalName : entry.Name;
            // Taken before the local header is appended, so it points at the header's first byte.
            // It comes from the real length of the output, so a false compressed size does not
            // move the entries that follow.
            const auto offset = static_cast<std::uint32_t>(out.size());

            // The local header is 30 fixed bytes, followed by the name and the data.
            Put32(out, 0x04034b50);
            Put16(out, 20);
            Put16(out, entry.Flags);
            Put16(out, method);
            Put32(out, 0);
            Put32(out, crc);
            Put32(out, compressed);
            Put32(out, size);
            Put16(out, static_cast<std::uint16_t>(localName.size()));
            Put16(out, 0);
            out += localName;
            out += stored;

            // The directory record is 46 fixed bytes plus the name. It repeats the flags, method,
            // CRC and sizes of the local header, so of these overrides only the name can differ
            // between the two.
            Put32(directory, 0x02014b50);
            Put16(directory, 20);
            Put16(directory, 20);
            Put16(directory, entry.Flags);
            Put16(directory, method);
            Put32(directory, 0);
            Put32(directory, crc);
            Put32(directory, compressed);
            Put32(directory, size);
            Put16(directory, static_cast<std::uint16_t>(entry.Name.size()));
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put32(directory, 0);
            Put32(directory, offset);
            directory += entry.Name;
        }
        // Must be read before the directory is appended, as the end record stores where the
        // directory starts.
        const auto directoryOffset = static_cast<std::uint32_t>(out.size());
        out += directory;
        Put32(out, 0x06054b50);
        Put16(out, 0);
        Put16(out, 0);
        // The count is written twice, for this disk and for the whole archive, which are the same
        // in a single-file archive.
        Put16(out, static_cast<std::uint16_t>(_entries.size()));
        Put16(out, static_cast<std::uint16_t>(_entries.size()));
        Put32(out, static_cast<std::uint32_t>(directory.size()));
        Put32(out, directoryOffset);
        // A comment length of zero makes the 22-byte end record the last thing in the archive.
        Put16(out, 0);
        return out;
    }

    std::vector<std::uint8_t> ByteVector() const {
        const std::string bytes = Bytes();
        return {bytes.begin(), bytes.end()};
    }

    void Write(const std::filesystem::path& file) const {
        const std::string bytes = Bytes();
        // Binary mode prevents newline translation. The temporary stream closes at the end of the
        // statement, so the file can be opened as soon as Write returns.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Compress(const std::string& data) {
        z_stream stream{};
        // Negative window bits give raw deflate data without the zlib header and checksum, which
        // is the form zip entries hold.
        if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
        // The bound needs an initialised stream. It makes room for the whole result, so one
        // deflate call with Z_FINISH is enough.
        std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        // The status is tested after deflateEnd, so the stream is freed even when this throws.
        if (status != Z_STREAM_END)
            throw std::runtime_error("deflate failed");
        return out;
    }

private:
    static void Put16(std::string& out, std::uint16_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
    // Low half first gives little-endian order: 0x04034b50 becomes the bytes 50 4b 03 04.
    static void Put32(std::string& out, std::uint32_t value) {
        Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
        Put16(out, static_cast<std::uint16_t>(value >> 16));
    }

    // A deque, so the reference Add returns stays valid while more entries are added.
    std::deque<Entry> _entries;
};

} // namespace engine::test
