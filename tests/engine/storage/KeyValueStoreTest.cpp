/*
 * Exercises the store against real files: values are set on one instance and read back through a
 * second one, so the checks see what reached the file and not what the first instance holds in
 * memory. The usual path is set, Save, Flush, then a new KeyValueStore on the same path. Where
 * Flush is left out, the end of the first instance's block takes its place, because the destructor
 * finishes the writing. A LogCapture placed around a step counts the messages that step causes.
 * The fixture gives each test a folder of its own, so no file carries over.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::string_literals;
using test::ReadRaw;
using test::TemporaryFolder;
using test::WriteRaw;

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay above _file: members are initialised in order of declaration, and _file is built
    // from this folder's path.
    TemporaryFolder _folder;
    const std::filesystem::path _file = _folder / "options.json";
};

// What a fresh instance reads back, checked through every getter so a kind change would show.
void ExpectStored(const KeyValueStore& store, const std::string& key, const StoredValue& value) {
    // Quoted makes keys with control characters or an embedded NUL readable in a failure message.
    SCOPED_TRACE(KeyValueFormat::Quoted(key));
    // ASSERT leaves only this helper, so a missing key skips the getter checks below while the
    // calling test goes on with its next key.
    ASSERT_TRUE(store.HasKey(key));
    // The defaults differ from the values the tests store, so a getter of the wrong kind is seen
    // to return its default and not a converted value. For a stored 3, GetInt gives 3, GetFloat
    // gives -7.5 and GetString gives "default".
    const std::int32_t intDefault = -77;
    const float floatDefault = -7.5f;
    const std::string stringDefault = "default";
    const auto* asInt = std::get_if<std::int32_t>(&value);
    const auto* asFloat = std::get_if<float>(&value);
    const auto* asString = std::get_if<std::string>(&value);
    EXPECT_EQ(store.GetInt(key, intDefault), asInt ? *asInt : intDefault);
    // Compares bits because -0.0f == 0.0f is true, so a plain comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, floatDefault)),
              std::bit_cast<std::uint32_t>(asFloat ? *asFloat : floatDefault));
    EXPECT_EQ(store.GetString(key, stringDefault), asString ? *asString : stringDefault);
}

TEST_F(KeyValueStoreTest, EveryKindAndOddKeysSurviveANewInstance) {
    // The s suffix keeps the full length of a literal. Without it "nul\0inside" would end after
    // its first three characters. The floats sit at the edges of the type or need all nine
    // significant digits to come back unchanged.
    const std::pair<std::string, StoredValue> entries[] = {
        {"launches", 3},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"whole float", 1.0f},
        {"negative zero", -0.0f},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"needs nine digits", 10.1908455f},
        {"just above one", std::nextafter(1.0f, 2.0f)},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"large float", 1e20f},
        {"theme", "Sea"s},
        {"empty string", ""s},
        {"", "value of the empty key"s},
        {"quote \" and \\ backslash", "say \"hi\"\\"s},
        {"new\nline\ttab\r", "line one\nline two\r\n"s},
        {"nul\0inside"s, "before\0after"s},
        {"control \x01\x1f\x7f", "\x01\x1f\x7f"s},
        {"unicode ключ 🎨", "זה טקסט 🖍️"s},
        {"/slash/and.dots", "{\"not\": \"json\"}"s},
    };
    // Spans both the writing and the reloading, so the check at the end covers messages from
    // either.
    LogCapture log;
    {
        KeyValueStore store(_file);
        for (const auto& [key, value] : entries)
            std::visit(
                [&store, &key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // Chooses the setter by the exact type held in the variant. With an ordinary
                    // if, all three calls would have to compile for each type, and SetString does
                    // not fit a number.
                    if constexpr (std::is_same_v<T, std::int32_t>)
                        store.SetInt(key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store.SetFloat(key, v);
                    else
                        store.SetString(key, v);
                },
                value);
        store.Save();
        EXPECT_TRUE(store.Flush());
    }
    // Opened after the writer's block has ended, so no other instance is working on the file.
    const KeyValueStore reloaded(_file);
    for (const auto& [key, value] : entries)
        ExpectStored(reloaded, key, value);
    EXPECT_FALSE(reloaded.HasKey("missing"));
    EXPECT_TRUE(log.Entries().empty());
}

// The expected text fixes two rules of the format. Keys come out in sorted order, so "theme"
// precedes "volume" although it was set later. A whole float keeps its ".0", because a bare 1
// would be read back as an integer.
TEST_F(KeyValueStoreTest, FileIsReadableJsonWithFloatsMarkedAsFloats) {
    KeyValueStore store(_file);
    store.SetInt("launches", 3);
    store.SetFloat("music", 1.0f);
    store.SetFloat("volume", 0.1f);
    store.SetString("theme", "Sea \"blue\"");
    store.Save();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadRaw(_file), "{\n"
                              "  \"launches\": 3,\n"
                              "  \"music\": 1.0,\n"
                              "  \"theme\": \"Sea \\\"blue\\\"\",\n"
                              "  \"volume\": 0.1\n"
                              "}\n");
}

// A key holds one value of one kind. ExpectStored asks all three getters after each change, so an
// earlier kind that stayed behind beside the new one would show up.
TEST_F(KeyValueStoreTest, SettingAnotherKindReplacesTheValue) {
    {
        KeyValueStore store(_file);
        store.SetInt("slot", 5);
        store.SetFloat("slot", 2.5f);
        ExpectStored(store, "slot", 2.5f);
        store.SetString("slot", "text");
        ExpectStored(store, "slot", "text"s);
        store.SetInt("slot", 9);
        ExpectStored(store, "slot", 9);
        store.SetFloat("other", 4.0f);
        store.SetString("gone", "soon");
        store.DeleteKey("gone");
        // Deleting a key that was never set is allowed and has no effect on the others.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("gone"));
        // No Flush here: the destructor at the end of the block has to finish this save before the
        // next instance reads the file.
        store.Save();
    }
    KeyValueStore store(_file);
    ExpectStored(store, "slot", 9);
    ExpectStored(store, "other", 4.0f);
    EXPECT_FALSE(store.HasKey("gone"));

    // Deleting changes the values in memory; Save and Flush carry the now empty set to the file,
    // which the temporary instance below reads.
    store.DeleteAll();
    store.Save();
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(KeyValueStore(_file).HasKey("slot"));
}

// A refused set logs one error, leaves the old value in place and does not spoil later saves.
TEST_F(KeyValueStoreTest, ValuesTheFileCannotHoldAreRefusedAndChangeNothing) {
    struct Case {
        const char* Name;
        void (*Set)(KeyValueStore&);
    };
    // The byte strings break UTF-8 in different ways: ff occurs in no sequence, c0 af is a
    // two-byte form of '/', e2 82 lacks its third byte, and ed a0 80 encodes the surrogate U+D800.
    // JSON has no way to write NaN or infinity as a number.
    const Case cases[] = {
        {"key not UTF-8", [](KeyValueStore& s) { s.SetInt("bad \xff key", 1); }},
        {"overlong key", [](KeyValueStore& s) { s.SetInt("\xc0\xaf", 1); }},
        {"string not UTF-8", [](KeyValueStore& s) { s.SetString("slot", "cut \xe2\x82"); }},
        {"surrogate in string", [](KeyValueStore& s) { s.SetString("slot", "\xed\xa0\x80"); }},
        {"not a number", [](KeyValueStore& s) { s.SetFloat("slot", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [](KeyValueStore& s) { s.SetFloat("slot", -std::numeric_limits<float>::infinity()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        KeyValueStore store(_file);
        store.SetInt("slot", 42);
        // Starts after the valid SetInt, so the count belongs to the refused call and the save
        // that follows.
        LogCapture log;
        c.Set(store);
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        ExpectStored(store, "slot", 42);
        store.Save();
        EXPECT_TRUE(store.Flush());
        // Still one error after saving: the refused value was dropped at the setter and did not
        // reach the writer.
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    }
}

// One unreadable entry rejects the whole file. The store then starts empty, keeps the original
// bytes in a ".corrupt" copy and remains usable for new values.
TEST_F(KeyValueStoreTest, BadFileIsReportedOnceKeptAsACopyAndReadAsEmpty) {
    struct Case {
        const char* Name;
        std::string Contents;
        const char* Reason;
    };
    // The range cases sit just outside the limits: int32 ends at 2147483647 and -2147483648. 1e39
    // fits a double but not a float, while 1e999 is too large even for a double and so gets a
    // different reason.
    const Case cases[] = {
        {"empty", "", "unexpected end of input"},
        {"truncated after a value", "{\n  \"launches\": 3,\n", "unexpected end of input"},
        {"truncated in a string", "{\n  \"launches\": 3,\n  \"theme\": \"Se", "missing closing quote"},
        {"not JSON", "launches=3", "syntax error"},
        {"unquoted key", "{launches: 3}", "syntax error"},
        {"trailing text", "{\"launches\": 3} {}", "expected end of input"},
        {"top level array", "[1, 2]", "does not hold a JSON object"},
        {"top level string", "\"launches\"", "does not hold a JSON object"},
        {"nested object", "{\"launches\": 3, \"more\": {\"a\": 1}}", "\"more\" is an object"},
        {"array value", "{\"list\": [1]}", "\"list\" is an array"},
        {"boolean value", "{\"music\": true}", "\"music\" is a boolean"},
        {"null value", "{\"music\": null}", "\"music\" is null"},
        {"integer above int32", "{\"launches\": 2147483648}", "out of the 32-bit integer range"},
        {"integer below int32", "{\"launches\": -2147483649}", "out of the 32-bit integer range"},
        {"integer beyond 64 bits", "{\"launches\": 123456789012345678901234}", "out of the 32-bit integer range"},
        {"float beyond float", "{\"volume\": 1e39}", "out of the float range"},
        {"float beyond double", "{\"volume\": 1e999}", "number overflow"},
        {"repeated key", "{\"launches\": 1, \"launches\": 2}", "\"launches\" appears twice"},
        {"invalid UTF-8 in a string", "{\"theme\": \"S\xff\"}", "invalid string"},
        {"invalid UTF-8 in a key", "{\"th\xc3\": \"Sea\"}", "invalid string"},
        {"lone surrogate escape", "{\"theme\": \"\\ud800\"}", "surrogate"},
        {"raw newline in a string", "{\"theme\": \"a\nb\"}", "control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A folder for each case, because a second bad file in the same folder would get a
        // numbered copy and not "options.json.corrupt".
        TemporaryFolder folder;
        const auto file = folder / "options.json";
        WriteRaw(file, c.Contents);
        {
            LogCapture log;
            KeyValueStore store(file);
            // One entry in total and one at error level, so no extra warning or note accompanies
            // the report.
            EXPECT_EQ(log.Entries().size(), 1u);
            // ASSERT and not EXPECT, since the next line takes element 0.
            ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
            const std::string message = log.Messages(LogLevel::Error)[0];
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
            EXPECT_EQ(ReadRaw(folder / "options.json.corrupt"), c.Contents);
            // Holds also where a valid "launches" comes before the bad part, as in the nested
            // object case: nothing read before the failure is kept.
            EXPECT_FALSE(store.HasKey("launches"));
            EXPECT_FALSE(store.HasKey("theme"));

            store.SetInt("launches", 1);
            store.Save();
            EXPECT_TRUE(store.Flush());
        }
        // The save has replaced the bad file, so a second instance loads it without a message, and
        // the copy still holds the old bytes.
        LogCapture log;
        KeyValueStore reloaded(file);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(reloaded.GetInt("launches"), 1);
        EXPECT_EQ(ReadRaw(folder / "options.json.corrupt"), c.Contents);
    }
}

// The first free name is taken: ".corrupt", then ".corrupt.1", then ".corrupt.2". Each round puts
// a new bad file at the same path, and the differing contents show which copy came from which
// round.
TEST_F(KeyValueStoreTest, EarlierCopiesOfBadFilesAreNotOverwritten) {
    const std::string contents[] = {"first {", "second {", "third {"};
    for (const auto& bad : contents) {
        WriteRaw(_file, bad);
        LogCapture log;
        KeyValueStore store(_file);
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    }
    EXPECT_EQ(ReadRaw(_folder / "options.json.corrupt"), contents[0]);
    EXPECT_EQ(ReadRaw(_folder / "options.json.corrupt.1"), contents[1]);
    EXPECT_EQ(ReadRaw(_folder / "options.json.corrupt.2"), contents[2]);
}

// A missing file is the normal first start and not an error. Getters return the caller's default,
// and merely reading does not create the file.
TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutAnyMessage) {
    LogCapture log;
    KeyValueStore store(_file);
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_EQ(store.GetInt("launches", 7), 7);
    EXPECT_EQ(store.GetString("theme", "Forest"), "Forest");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(_file));
}

// Neither "not" nor "yet" exists beforehand, so the write has to create both levels.
TEST_F(KeyValueStoreTest, SaveThenFlushPutsTheFileInAMissingFolder) {
    const auto file = _folder / "not" / "yet" / "options.json";
    KeyValueStore store(file);
    store.SetString("theme", "Space");
    store.Save();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore(file).GetString("theme"), "Space");
}

// A store built without a path takes its file from DataPaths. The value set here reaches the disk
// through the destructor alone.
TEST_F(KeyValueStoreTest, DefaultStoreLivesInThePersistentDataFolder) {
    DataPaths::SetPersistentDataPath(_folder / "data");
    {
        KeyValueStore store;
        EXPECT_EQ(store.File(), _folder / "data" / "options.json");
        store.SetInt("launches", 2);
    }
    // The path was set through a static call and would outlast this test, so it is cleared again
    // once the store is gone.
    DataPaths::SetPersistentDataPath({});
    EXPECT_EQ(KeyValueStore(_folder / "data" / "options.json").GetInt("launches"), 2);
}

// Saves are requested faster than they need to be written, and the last one must win. The final
// round is i = 499, which is odd, so "odd" ends as 499 although round 498 deleted it.
TEST_F(KeyValueStoreTest, ManySavesInARowEndWithTheNewestContents) {
    KeyValueStore store(_file);
    for (int i = 0; i < 500; ++i) {
        store.SetInt("counter", i);
        store.SetString("label", "save " + std::to_string(i));
        if (i % 2 == 0)
            store.DeleteKey("odd");
        else
            store.SetInt("odd", i);
        store.Save();
    }
    ASSERT_TRUE(store.Flush());
    const KeyValueStore reloaded(_file);
    EXPECT_EQ(reloaded.GetInt("counter"), 499);
    EXPECT_EQ(reloaded.GetString("label"), "save 499");
    EXPECT_EQ(reloaded.GetInt("odd"), 499);
}

// The destructor writes the current values, not just those present at the last Save, so "unsaved"
// is found as well.
TEST_F(KeyValueStoreTest, DestructorWritesWhatWasSavedAndWhatWasNot) {
    {
        KeyValueStore store(_file);
        store.SetInt("saved", 1);
        store.Save();
        store.SetInt("unsaved", 2);
    }
    const KeyValueStore reloaded(_file);
    EXPECT_EQ(reloaded.GetInt("saved"), 1);
    EXPECT_EQ(reloaded.GetInt("unsaved"), 2);
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedByFlushAndTheNextSaveCanSucceed) {
    KeyValueStore store(_file);
    // A folder at the file's path makes the write fail. It is created after the constructor has
    // run, so the store saw a missing file and not an unreadable one.
    std::filesystem::create_directory(_file);
    store.SetInt("launches", 4);
    LogCapture log;
    store.Save();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, _file.string()));

    // Removes the obstacle; this call removes a folder only when it is empty. No value is set
    // again, so the second Save must write the 4 still held in memory.
    std::filesystem::remove(_file);
    store.Save();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore(_file).GetInt("launches"), 4);
}

// Root reads every file, so the store runs in a child process that first becomes an ordinary user.
TEST_F(KeyValueStoreTest, UnreadableFileIsNeverSavedOver) {
    const std::string contents = "{\"launches\": 8}";
    WriteRaw(_file, contents);
    std::filesystem::permissions(_file, std::filesystem::perms::none);
    // The folder was created for its owner alone. Opening it lets the child's user enter it and
    // create or replace files there, so folder permissions are not what protects the file.
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::all);
    // Runs in the child started by EXPECT_EXIT. Failed expectations there would not reach the
    // parent, so the outcome travels as the exit code.
    const auto attempt = [this] {
        constexpr uid_t Nobody = 65534;
        // The group goes first: once the user has changed, the process may no longer change its
        // group. Code 2 tells this setup failure from a failed check.
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            std::_Exit(2);
        LogCapture log;
        KeyValueStore store(_file);
        const bool reported = log.Contains(LogLevel::Error, "KeyValueStore: '" + _file.string() + "'");
        store.SetInt("launches", 1);
        store.Save();
        const bool flushed = store.Flush();
        // Zero needs the error report, an empty lookup and a failed Flush together. _Exit ends the
        // child without running destructors.
        std::_Exit(reported && !store.HasKey("other") && !flushed ? 0 : 1);
    };
    EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(0), "");
    // Gives the owner read access again, so the parent can compare the bytes.
    std::filesystem::permissions(_file, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadRaw(_file), contents);
    // Contents that could not be read are not treated as bad contents, so no copy is made.
    EXPECT_FALSE(std::filesystem::exists(_folder / "options.json.corrupt"));
}

} // namespace
} // namespace engine
