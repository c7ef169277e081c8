/*
 * Builds small archives with ZipWriter and checks what ZipArchive accepts, returns and logs. A
 * test adds entries, sometimes falsifies their headers, turns the writer into bytes or a file, and
 * opens the result with FromBytes or Open. Bad names and broken structure refuse the whole archive
 * with a null pointer, while a lie about one entry's data shows only when that entry is read. The
 * reason for a refusal goes to the log, so a LogCapture has to exist before the call under test.
 */
#include "engine/resources/ZipArchive.h"

#include "engine/core/Log.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace engine {
namespace {

using test::TemporaryFolder;
using test::ZipWriter;

std::string AsString(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(ZipArchiveTest, ListsAndReadsStoredAndDeflatedEntriesFromFileAndMemory) {
    ZipWriter writer;
    // The order of these calls matters: the names are later expected in the order they were added.
    // The folder entry "Graphics/" is the exception, as both Entries and Find must leave it out.
    writer.Add("Sounds/click.wav", "RIFF....WAVE", false);
    writer.Add("Graphics/", "", false);
    writer.Add("Graphics/Big/bg.png", Repeated("\x89PNG pixels ", 500));
    writer.Add("empty.txt", "");
    writer.Add("empty-stored.txt", "", false);
    writer.Add("Texts/ключ.txt", "unicode name");
    TemporaryFolder folder;
    writer.Write(folder / "pack.zip");

    LogCapture log;
    // The same bytes go through both ways of opening, so the checks below have to hold for each.
    std::unique_ptr<ZipArchive> archives[] = {ZipArchive::Open(folder / "pack.zip"),
                                              ZipArchive::FromBytes(writer.ByteVector(), "memory")};
    for (const auto& archive : archives) {
        ASSERT_NE(archive, nullptr);
        std::vector<std::string> names;
        for (const auto& entry : archive->Entries())
            names.push_back(entry.Name);
        EXPECT_EQ(names, (std::vector<std::string>{"Sounds/click.wav", "Graphics/Big/bg.png", "empty.txt",
                                                   "empty-stored.txt", "Texts/ключ.txt"}));
        EXPECT_EQ(AsString(archive->Read("Sounds/click.wav")), "RIFF....WAVE");
        EXPECT_EQ(AsString(archive->Read("Graphics/Big/bg.png")), Repeated("\x89PNG pixels ", 500));
        // The source is 12 bytes repeated 500 times, 6000 in all. A size below 1000 shows that the
        // entry really was deflated, so the read above went through inflation.
        EXPECT_LT(archive->Find("Graphics/Big/bg.png")->CompressedSize, 1000u);
        EXPECT_EQ(AsString(archive->Read("empty.txt")), "");
        EXPECT_EQ(AsString(archive->Read("empty-stored.txt")), "");
        EXPECT_EQ(AsString(archive->Read("Texts/ключ.txt")), "unicode name");
        EXPECT_EQ(archive->Find("Graphics/"), nullptr);
        EXPECT_FALSE(archive->Read("missing.txt"));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no entry 'missing.txt'"));
}

TEST(ZipArchiveTest, ArchivesWithUnsafeOrRepeatedNamesAreRefused) {
    struct Case {
        std::string Name;
        const char* Reason;
    };
    // The length of 11 keeps the NUL inside the name: 6 characters, the NUL, then 4 more. Without
    // it the string would end at "bg.png", which is a valid name.
    const Case cases[] = {
        {"../evil.txt", "parent folder part"},
        {"Graphics/../../evil.txt", "parent folder part"},
        {"Graphics/..", "parent folder part"},
        {"/etc/passwd", "absolute name"},
        {"C:/Windows/evil.dll", "drive letter"},
        {"Graphics\\..\\evil.txt", "backslash"},
        {"Graphics//bg.png", "empty part"},
        {"./bg.png", "current folder part"},
        {std::string("bg.png\0.txt", 11), "NUL byte"},
        {"", "empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ZipWriter writer;
        // A good entry comes first, so the null result shows that one bad name refuses the whole
        // archive and not just its own entry.
        writer.Add("fine.txt", "fine");
        writer.Add(c.Name, "payload");
        // A capture for each case keeps a reason logged for an earlier name from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(ZipArchive::FromBytes(writer.ByteVector(), "hostile.zip"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'hostile.zip'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason)) << ::testing::PrintToString(log.Messages(LogLevel::Error));
    }

    // The writer does not look for repeated names, so both records end up in the directory.
    ZipWriter twice;
    twice.Add("a.txt", "one");
    twice.Add("a.txt", "two");
    LogCapture log;
    EXPECT_EQ(ZipArchive::FromBytes(twice.ByteVector(), "twice.zip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 'a.txt' appears more than once"));
}

TEST(ZipArchiveTest, TruncatedOrForeignFilesAreRefusedWithAReason) {
    ZipWriter writer;
    writer.Add("a.txt", Repeated("abc", 100));
    writer.Add("b.txt", "b", false);
    const std::string whole = writer.Bytes();
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "folder-is-not-a-zip.zip");

    // The end record takes 22 bytes and is last in the archive. Lengths 0 and 10 are too short to
    // hold one, half the archive cuts it off, and one byte less than the whole leaves it
    // incomplete.
    for (std::size_t length : {std::size_t{0}, std::size_t{10}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        LogCapture log;
        EXPECT_EQ(ZipArchive::FromBytes({cut.begin(), cut.end()}, "cut.zip"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'cut.zip'"));
    }
    LogCapture log;
    // The text is longer than an end record, so its size alone does not rule it out and the search
    // for the record has to fail.
    const std::string text = "just some text, long enough to be looked at as an archive";
    EXPECT_EQ(ZipArchive::FromBytes({text.begin(), text.end()}, "text.zip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no end of central directory record"));
    EXPECT_EQ(ZipArchive::Open(folder / "missing.zip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.zip"));
    EXPECT_EQ(ZipArchive::Open(folder / "folder-is-not-a-zip.zip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is a folder"));
}

// Each case changes one entry between two honest ones. The archive must still open, the changed
// entry must fail with its own reason, and both neighbours must read correctly afterwards.
TEST(ZipArchiveTest, EntriesThatLieAreRefusedAndTheOthersStillRead) {
    // This gives 8 * 2000 = 16000 bytes, which puts the declared sizes below on either side of the
    // truth: 1000000 is too large and 100 too small.
    const std::string data = Repeated("drawing ", 2000);
    struct Case {
        const char* What;
        std::function<void(ZipWriter::Entry&)> Tamper;
        const char* Reason;
    };
    const Case cases[] = {
        {"declared size too large", [](auto& e) { e.DeclaredSize = 1'000'000; }, "not the declared 1000000"},
        {"declared size too small", [](auto& e) { e.DeclaredSize = 100; }, "inflates past its declared size of 100"},
        {"compressed size past the end", [](auto& e) { e.DeclaredCompressedSize = 50'000'000; }, "runs past the end"},
        {"compressed size too small", [](auto& e) { e.DeclaredCompressedSize = 10; }, "ends early"},
        {"stored sizes disagree",
         [](auto& e) {
             // A stored entry needs equal sizes. Here the size stays at 16000 while the compressed
             // size claims 10.
             e.Deflate = false;
             e.DeclaredCompressedSize = 10;
         },
         "sizes disagree"},
        {"wrong CRC", [](auto& e) { e.DeclaredCrc = 12345; }, "CRC mismatch"},
        {"local name differs", [](auto& e) { e.LocalName = "other.txt"; }, "local header names another file"},
        {"unknown method", [](auto& e) { e.Method = 14; }, "compression method 14 is not supported"},
        {"encrypted", [](auto& e) { e.Flags = 1; }, "encrypted"},
        {"not deflate data",
         [](auto& e) {
             // The header says deflate, but the plain text is written as it is, so the inflater is
             // fed bytes that are not a deflate stream.
             e.Method = 8;
             e.Deflate = false;
         },
         "damaged deflate data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ZipWriter writer;
        writer.Add("before.txt", "before");
        // Add returns a reference to the queued entry. The change has to happen before ByteVector,
        // which writes the headers from the entry's fields.
        c.Tamper(writer.Add("liar.txt", data));
        writer.Add("after.txt", "after", false);
        LogCapture log;
        const auto archive = ZipArchive::FromBytes(writer.ByteVector(), "liar.zip");
        ASSERT_NE(archive, nullptr);
        EXPECT_FALSE(archive->Read("liar.txt"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'liar.zip': entry 'liar.txt': "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason)) << ::testing::PrintToString(log.Messages(LogLevel::Error));
        // Reading the neighbours after the failure shows that a refused entry leaves the archive
        // usable.
        EXPECT_EQ(AsString(archive->Read("before.txt")), "before");
        EXPECT_EQ(AsString(archive->Read("after.txt")), "after");
    }
}

TEST(ZipArchiveTest, BombsAreCappedByTheLimitAndTheDeclaredSize) {
    const std::string zeros(8 * 1024 * 1024, '\0');
    ZipWriter writer;
    writer.Add("honest-bomb.bin", zeros);
    // The declared 1024 bytes are under the limit set below, so the limit check lets this entry
    // through. It has to be stopped during inflation, once the output passes 1024 bytes.
    writer.Add("lying-bomb.bin", zeros).DeclaredSize = 1024;
    const auto archive = ZipArchive::FromBytes(writer.ByteVector(), "bomb.zip");
    ASSERT_NE(archive, nullptr);
    // 8388608 bytes in less than 65536 means a ratio above 128, so the compressed size gives
    // little hint of what comes out.
    EXPECT_LT(archive->Find("honest-bomb.bin")->CompressedSize, 64u * 1024);

    LogCapture log;
    // The limit is set on an archive that is already open and takes effect at the next Read.
    archive->SetMaxEntrySize(1024 * 1024);
    EXPECT_FALSE(archive->Read("honest-bomb.bin"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "declares 8388608 bytes, more than the limit of 1048576"));
    EXPECT_FALSE(archive->Read("lying-bomb.bin"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inflates past its declared size of 1024"));

    // The entry refused above now reads in full, so a refusal depends on the current limit and is
    // not remembered.
    archive->SetMaxEntrySize(ZipArchive::DefaultMaxEntrySize);
    EXPECT_EQ(archive->Read("honest-bomb.bin")->size(), zeros.size());
}

} // namespace
} // namespace engine
