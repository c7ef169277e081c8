/*
 * Reads zip archives from a file or from memory. Opening finds the end record, parses the central
 * directory, checks every entry and builds a name index; an archive with one bad entry is refused
 * whole. Reading an entry then checks its local header against the directory, copies or inflates
 * the data, and compares size and CRC before handing the bytes out. Both stages fetch their bytes
 * through ReadAt, which checks each range against the archive's size and hides whether a
 * descriptor or a buffer lies behind it.
 */
#include "engine/resources/ZipArchive.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <zlib.h>

namespace engine {
namespace {

// The record signatures as little-endian numbers: this one is the bytes 'P', 'K', 5, 6 in the
// file.
constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
// The sizes cover only the fixed part of each record; names, extra fields and comments follow it.
constexpr std::size_t EndSize = 22;
constexpr std::size_t CentralSize = 46;
constexpr std::size_t LocalSize = 30;
// The comment's length is a 16-bit field, which bounds how far back the end record can lie.
constexpr std::size_t MaxCommentSize = 0xFFFF;
constexpr std::uint16_t EncryptedFlag = 1;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
// How much compressed data is read at a time, and the least first guess for the output buffer,
// unless the entry is smaller.
constexpr std::size_t ChunkSize = 64 * 1024;

std::string SystemReason(int errorNumber) {
    return std::error_code(errorNumber, std::system_category()).message();
}

// Inflates raw deflate data into exactly `expected` bytes; one spare byte catches data that would go on past it.
class Inflater {
public:
    // Negative window bits tell zlib to expect raw deflate data, without the zlib header and
    // trailer that zip entries do not have.
    Inflater() { _ok = inflateInit2(&_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (_ok)
            inflateEnd(&_stream);
    }
    // zlib's internal state belongs to this one z_stream, so a copy would end the same state
    // twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ok() const { return _ok; }
    z_stream& Stream() { return _stream; }

private:
    z_stream _stream{};
    bool _ok = false;
};

} // namespace

// An fd of -1 means that the archive lives in `bytes`; otherwise the archive owns the descriptor
// and closes it.
ZipArchive::ZipArchive(std::string label, int fd, std::uint64_t size, std::vector<std::uint8_t> bytes)
    : _label(std::move(label)), _fd(fd), _size(size), _bytes(std::move(bytes)) {}

ZipArchive::~ZipArchive() {
    if (_fd >= 0)
        ::close(_fd);
}

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& file) {
    // Without blocking, so a FIFO in the pack's place is refused at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("ZipArchive: cannot open '" + file.string() + "': " + SystemReason(errno));
        return nullptr;
    }
    struct stat info {};
    const bool examined = ::fstat(fd, &info) == 0;
    // Saved at once, because the close below may overwrite errno.
    const int error = errno;
    if (!examined || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Error("ZipArchive: cannot open '" + file.string() + "': " +
                   (!examined               ? SystemReason(error)
                    : S_ISDIR(info.st_mode) ? std::string("it is a folder")
                                            : std::string("it is not a regular file")));
        return nullptr;
    }
    // From here the archive owns the descriptor, so the failing return below closes it through the
    // destructor.
    std::unique_ptr<ZipArchive> archive(
        new ZipArchive(file.string(), fd, static_cast<std::uint64_t>(info.st_size), {}));
    if (!archive->ReadCentralDirectory())
        return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::FromBytes(std::vector<std::uint8_t> bytes, std::string label) {
    // Taken before the move below, which would leave the vector without its size.
    const std::uint64_t size = bytes.size();
    std::unique_ptr<ZipArchive> archive(new ZipArchive(std::move(label), -1, size, std::move(bytes)));
    if (!archive->ReadCentralDirectory())
        return nullptr;
    return archive;
}

// Returns false so that a check can log and leave in one statement.
bool ZipArchive::Fail(std::string_view reason) const {
    Log::Error("ZipArchive: '" + _label + "': " + std::string(reason));
    return false;
}

bool ZipArchive::Fail(const Entry& entry, std::string_view reason) const {
    Log::Error("ZipArchive: '" + _label + "': entry '" + entry.Name + "': " + std::string(reason));
    return false;
}

bool ZipArchive::ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const {
    // Compares by subtraction because offset + count could wrap around. With a size of 100 and an
    // offset of 90, a count of 20 is refused since only 10 bytes remain.
    if (offset > _size || count > _size - offset)
        return false;
    // An empty entry reads into an empty buffer, whose data() may be null, which memcpy must not be given.
    if (count == 0)
        return true;
    if (_fd < 0) {
        std::memcpy(out, _bytes.data() + offset, count);
        return true;
    }
    // pread may deliver fewer bytes than asked, so the loop goes on until all have come. An
    // interrupted call is repeated; a result of 0 means the file ended early, for example because
    // it shrank after opening.
    while (count > 0) {
        const ssize_t got = ::pread(_fd, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// Returns why a name is refused, or an empty view when it is acceptable. Parts are compared whole,
// so "a/../b" is refused at its second part while "a/..b" passes.
std::string_view ZipArchive::UnsafeNameReason(std::string_view name) {
    if (name.empty())
        return "empty name";
    if (name.find('\0') != std::string_view::npos)
        return "NUL byte in name";
    if (name.find('\\') != std::string_view::npos)
        return "backslash in name";
    if (name.front() == '/')
        return "absolute name";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "drive letter in name";
    // A folder entry ends in '/'; that one separator is not an empty part.
    std::string_view rest = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    for (;;) {
        const std::size_t slash = rest.find('/');
        // When no slash is left, the npos count makes this the whole remainder, and the loop ends
        // after checking it.
        const std::string_view part = rest.substr(0, slash);
        if (part.empty())
            return "empty part in name";
        if (part == "..")
            return "parent folder part in name";
        if (part == ".")
            return "current folder part in name";
        if (slash == std::string_view::npos)
            return {};
        rest.remove_prefix(slash + 1);
    }
}

// Works on local copies and fills _entries and _byName only after every check has passed.
bool ZipArchive::ReadCentralDirectory() {
    if (_size < EndSize)
        return Fail("too short to be a zip archive");
    // At most 22 + 65535 = 65557 bytes, enough to hold the end record with the longest comment.
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(_size, EndSize + MaxCommentSize));
    std::vector<std::uint8_t> tail(tailSize);
    if (!ReadAt(_size - tailSize, tailSize, tail.data()))
        return Fail("cannot read the end of the archive");
    // Scanning backwards and requiring the comment to reach the end exactly skips signatures inside a comment.
    std::optional<std::size_t> end;
    // The decrement happens in the condition, so the first position tried is tailSize - 22 and the
    // last is 0; a tail of exactly 22 bytes is tried once.
    for (std::size_t at = tailSize - EndSize + 1; at-- > 0;) {
        if (ReadLittleEndian32(&tail[at]) == EndSignature &&
            at + EndSize + ReadLittleEndian16(&tail[at + 20]) == tailSize) {
            end = at;
            break;
        }
    }
    if (!end)
        return Fail("no end of central directory record (not a zip archive, or truncated)");
    const std::uint8_t* record = &tail[*end];
    // Turns the position in the tail into one in the archive: with 100000 bytes, a tail of 65557
    // and a record at 65535 in it, this gives 34443 + 65535 = 99978.
    const std::uint64_t endOffset = _size - tailSize + *end;
    const std::uint16_t disk = ReadLittleEndian16(record + 4), directoryDisk = ReadLittleEndian16(record + 6);
    const std::uint16_t entriesHere = ReadLittleEndian16(record + 8), entryCount = ReadLittleEndian16(record + 10);
    const std::uint32_t directorySize = ReadLittleEndian32(record + 12),
                        directoryOffset = ReadLittleEndian32(record + 16);
    // In the zip format a field filled with ones says that the real value is in a zip64 record.
    if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return Fail("zip64 archives are not supported");
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount)
        return Fail("archives spanning several disks are not supported");
    // Widened to 64 bits so that the sum cannot wrap. This check also bounds the allocation below
    // by the archive's own size.
    if (static_cast<std::uint64_t>(directoryOffset) + directorySize > endOffset)
        return Fail("central directory lies outside the archive (truncated or damaged)");

    std::vector<std::uint8_t> directory(directorySize);
    if (!ReadAt(directoryOffset, directorySize, directory.data()))
        return Fail("cannot read the central directory");
    std::vector<Entry> entries;
    std::size_t at = 0;
    for (std::uint32_t index = 0; index < entryCount; ++index) {
        // `at` never passes directorySize, so the subtraction cannot wrap, and the size is tested
        // first so that the signature read stays inside the buffer.
        if (directorySize - at < CentralSize || ReadLittleEndian32(&directory[at]) != CentralSignature)
            return Fail("central directory entry " + std::to_string(index) + " is damaged");
        const std::uint8_t* header = &directory[at];
        const std::size_t nameSize = ReadLittleEndian16(header + 28), extraSize = ReadLittleEndian16(header + 30),
                          commentSize = ReadLittleEndian16(header + 32);
        // The three variable fields must fit as well; this keeps the name read and the step to the
        // next entry within the directory.
        if (directorySize - at - CentralSize < nameSize + extraSize + commentSize)
            return Fail("central directory entry " + std::to_string(index) + " runs past the directory");
        Entry entry;
        entry.Name.assign(reinterpret_cast<const char*>(header + CentralSize), nameSize);
        entry.Flags = ReadLittleEndian16(header + 8);
        entry.Method = ReadLittleEndian16(header + 10);
        entry.Crc32 = ReadLittleEndian32(header + 16);
        entry.CompressedSize = ReadLittleEndian32(header + 20);
        entry.Size = ReadLittleEndian32(header + 24);
        entry.LocalHeaderOffset = ReadLittleEndian32(header + 42);
        at += CentralSize + nameSize + extraSize + commentSize;
        if (entry.CompressedSize == 0xFFFFFFFF || entry.Size == 0xFFFFFFFF || entry.LocalHeaderOffset == 0xFFFFFFFF)
            return Fail("zip64 entries are not supported");
        if (const std::string_view reason = UnsafeNameReason(entry.Name); !reason.empty())
            return Fail("entry '" + entry.Name + "' is unsafe: " + std::string(reason));
        // A whole local header must fit before the directory. With the directory at 1000, an
        // offset of 970 passes and 971 does not.
        if (entry.LocalHeaderOffset + LocalSize > directoryOffset)
            return Fail("entry '" + entry.Name + "' starts outside the archive's data");
        // Folder entries are checked like the rest but not kept. back() is valid because empty
        // names were refused above.
        if (entry.Name.back() != '/')
            entries.push_back(std::move(entry));
    }
    // A first map over the local entries finds duplicates while the members are still untouched.
    std::unordered_map<std::string_view, std::size_t> byName;
    for (std::size_t index = 0; index < entries.size(); ++index)
        if (!byName.emplace(entries[index].Name, index).second)
            return Fail("entry '" + entries[index].Name + "' appears more than once");
    // The map's keys view the entries' strings, so it is built from the final vector and both move together.
    _entries = std::move(entries);
    _byName.clear();
    for (std::size_t index = 0; index < _entries.size(); ++index)
        _byName.emplace(_entries[index].Name, index);
    return true;
}

// The pointer leads into _entries, so it is good only as long as the archive.
const ZipArchive::Entry* ZipArchive::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_entries[found->second];
}

std::optional<std::vector<std::uint8_t>> ZipArchive::Read(std::string_view name) const {
    if (const Entry* entry = Find(name))
        return Read(*entry);
    Log::Error("ZipArchive: '" + _label + "': no entry '" + std::string(name) + "'");
    return std::nullopt;
}

// Flags, method and sizes are checked before any data is read, then the local header, and only
// then is the output allocated. Every failure is logged with the entry's name and gives nullopt,
// so no partial data comes back.
std::optional<std::vector<std::uint8_t>> ZipArchive::Read(const Entry& entry) const {
    const auto fail = [&](std::string_view reason) {
        Fail(entry, reason);
        return std::nullopt;
    };
    if (entry.Flags & EncryptedFlag)
        return fail("encrypted entries are not supported");
    if (entry.Method != Stored && entry.Method != Deflated)
        return fail("compression method " + std::to_string(entry.Method) + " is not supported");
    if (entry.Size > _maxEntrySize)
        return fail("declares " + std::to_string(entry.Size) + " bytes, more than the limit of " +
                    std::to_string(_maxEntrySize));
    // Stored data is a plain copy, so the two sizes must be equal; the range check below uses one
    // and the read uses the other.
    if (entry.Method == Stored && entry.CompressedSize != entry.Size)
        return fail("stored entry's sizes disagree");

    std::uint8_t local[LocalSize];
    if (!ReadAt(entry.LocalHeaderOffset, LocalSize, local) || ReadLittleEndian32(local) != LocalSignature)
        return fail("local header is missing or damaged");
    const std::size_t nameSize = ReadLittleEndian16(local + 26), extraSize = ReadLittleEndian16(local + 28);
    // Uses the lengths in the local header, since its extra field may differ from the directory's.
    // A header at 100 with a 5-byte name and no extra field puts the data at 135.
    const std::uint64_t dataOffset = entry.LocalHeaderOffset + LocalSize + nameSize + extraSize;
    // The local copy of the name must match, or two readers could disagree about which file this is.
    std::string localName(nameSize, '\0');
    if (nameSize != entry.Name.size() ||
        !ReadAt(entry.LocalHeaderOffset + LocalSize, nameSize, reinterpret_cast<std::uint8_t*>(localName.data())) ||
        localName != entry.Name)
        return fail("local header names another file");
    if (dataOffset > _size || entry.CompressedSize > _size - dataOffset)
        return fail("data runs past the end of the archive (truncated, or its size lies)");

    std::vector<std::uint8_t> output;
    if (entry.Method == Stored) {
        output.resize(entry.Size);
        if (!ReadAt(dataOffset, output.size(), output.data()))
            return fail("cannot read its data");
    } else {
        // A local object, so each early return below also frees zlib's state.
        Inflater inflater;
        if (!inflater.Ok())
            return fail("cannot start inflating");
        z_stream& stream = inflater.Stream();
        // The buffer grows as the data inflates, so a size that lies costs no more memory than the data really
        // makes; it stops one byte past the declared size, which is enough to tell a lie.
        const std::uint64_t limit = entry.Size + 1;
        // Starts at four times the compressed size but at least 64 KiB, capped at the limit. For
        // 100000 compressed bytes declared as 1000000, it starts at 400000 and can grow to 800000
        // and then 1000001.
        output.resize(
            static_cast<std::size_t>(std::min(limit, std::max<std::uint64_t>(ChunkSize, entry.CompressedSize * 4))));
        std::vector<std::uint8_t> chunk(
            static_cast<std::size_t>(std::min<std::uint64_t>(ChunkSize, entry.CompressedSize)));
        std::uint64_t remaining = entry.CompressedSize;
        std::uint64_t offset = dataOffset;
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            // Refills only when zlib has used up the last chunk, since unread input would
            // otherwise be overwritten. Running out before the stream's own end mark is an error,
            // which also catches an entry with no compressed bytes.
            if (stream.avail_in == 0) {
                if (remaining == 0)
                    return fail("deflate data ends early (truncated, or its size lies)");
                const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), remaining));
                if (!ReadAt(offset, count, chunk.data()))
                    return fail("cannot read its data");
                offset += count;
                remaining -= count;
                stream.next_in = chunk.data();
                stream.avail_in = static_cast<uInt>(count);
            }
            const std::uint64_t produced = stream.total_out;
            // A full buffer here holds at most entry.Size bytes, one below the limit, so growing
            // adds at least one byte and inflate gets room each time.
            if (produced == output.size())
                output.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, output.size() * 2)));
            // Set again on every pass because the resize may have moved the buffer.
            stream.next_out = output.data() + produced;
            // The count must fit zlib's unsigned int, so a larger space is offered 1 GiB at a
            // time.
            stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(output.size() - produced, 1u << 30));
            status = inflate(&stream, Z_NO_FLUSH);
            // Tested before the status, so a stream that ends just past its declared size is
            // refused too.
            if (stream.total_out > entry.Size)
                return fail("inflates past its declared size of " + std::to_string(entry.Size) + " bytes");
            // zlib may leave msg null, in which case zError supplies a general text for the
            // status.
            if (status != Z_OK && status != Z_STREAM_END)
                return fail(std::string("damaged deflate data: ") + (stream.msg ? stream.msg : zError(status)));
        }
        // The stream can also end properly but too soon, which the check inside the loop does not
        // catch.
        if (stream.total_out != entry.Size)
            return fail("inflates to " + std::to_string(stream.total_out) + " bytes, not the declared " +
                        std::to_string(entry.Size));
        // Drops the spare byte and any unused room, so the result has exactly the declared size.
        output.resize(entry.Size);
    }
    // The CRC covers the uncompressed bytes and applies to both methods. An empty entry gives 0
    // here, the CRC-32 of no data.
    if (crc32_z(0, output.data(), output.size()) != entry.Crc32)
        return fail("CRC mismatch (damaged data)");
    return output;
}

} // namespace engine
