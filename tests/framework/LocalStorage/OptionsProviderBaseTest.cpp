/*
 * Checks how OptionsProviderBase keeps typed values in a key-value store backed by a JSON file. A
 * value saved under a name becomes two entries, the name plus Value and the name plus Type, and a
 * read needs both to rebuild it. The tests write through the accessors or Save, look at the raw
 * entries, and call Reopen to prove that values survive the file. Others put odd entries straight
 * into the store and compare what a read returns and logs.
 */
#include "framework/LocalStorage/OptionsProviderBase.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace BrightloomLib {

enum class Fruit { Apple, Pear };
// Sits beside Fruit, outside the unnamed namespace, where argument-dependent lookup finds it from
// a call with a Fruit.
constexpr std::string_view BoxedEnumTypeName(Fruit) {
    return "Fruit";
}

namespace {

// Opens the core operations to the tests.
class TestOptions : public OptionsProviderBase {
public:
    using OptionsProviderBase::GetValueOrDefault;
    using OptionsProviderBase::OnPropertyChanged;
    using OptionsProviderBase::OptionsProviderBase;
    using OptionsProviderBase::Save;
};

class OptionsProviderBaseTest : public ::testing::Test {
protected:
    OptionsProviderBaseTest() { Reopen(); }

    // A restart of the app: the store is saved, closed and read again from its file.
    void Reopen() {
        // The provider was built on the store, so it goes first. The old store must also be gone
        // before the new one is made: assigning over it would read the file before the old one had
        // saved it.
        options.reset();
        store.reset();
        store = std::make_unique<engine::KeyValueStore>(folder / "options.json");
        options = std::make_unique<TestOptions>(*store);
    }

    // Members are destroyed in reverse order: provider, store, folder. The store can thus still
    // write its file when it closes.
    engine::test::TemporaryFolder folder;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<TestOptions> options;
};

TEST_F(OptionsProviderBaseTest, AFreshInstallReadsTheDefaults) {
    engine::LogCapture log;
    EXPECT_EQ(options->LaunchCount(), 0);
    EXPECT_FALSE(options->MbRateWasShowed());
    EXPECT_TRUE(options->IsShowNotificationLater("notification_7"));
    EXPECT_TRUE(options->IsShowNotificationLater(""));
    EXPECT_FALSE(options->IsPromoShown("other_app"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OptionsProviderBaseTest, AccessorsUseTheirKeyStems) {
    options->SetLaunchCount(3);
    options->SetMbRateWasShowed(true);
    options->ShowNotificationLater("notification_7", false);
    options->MarkPromoAsShown("other_app");

    // The stem is the part before Value and Type; for the per-item accessors it is a fixed prefix
    // joined directly to the given name, as in Promotion + other_app.
    struct Case {
        std::string Stem;
        std::string Type;
    };
    const Case cases[] = {
        {"LaunchCount", "Int"},
        {"MBRateWasShowed", "Boolean"},
        {"NotificationLaternotification_7", "Boolean"},
        {"Promotionother_app", "Boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stem);
        EXPECT_TRUE(store->HasKey(c.Stem + "Value"));
        EXPECT_EQ(store->GetString(c.Stem + "Type"), c.Type);
    }
    // Booleans are kept as the integers 1 and 0, and the Type entry tells them from real integers.
    EXPECT_EQ(store->GetInt("LaunchCountValue"), 3);
    EXPECT_EQ(store->GetInt("MBRateWasShowedValue"), 1);
    EXPECT_EQ(store->GetInt("NotificationLaternotification_7Value"), 0);

    Reopen();
    EXPECT_EQ(options->LaunchCount(), 3);
    EXPECT_TRUE(options->MbRateWasShowed());
    EXPECT_FALSE(options->IsShowNotificationLater("notification_7"));
    // notification_8 has no entry of its own, so the answer for notification_7 must not leak into
    // it.
    EXPECT_TRUE(options->IsShowNotificationLater("notification_8"));
    EXPECT_TRUE(options->IsPromoShown("other_app"));
}

TEST_F(OptionsProviderBaseTest, SaveChoosesTheStoredTypeByTheValuesKind) {
    const engine::DateTime moment(2024, 2, 29, 23, 59, 58, 123, engine::DateTimeKind::Utc);
    struct Case {
        const char* Name;
        engine::Boxed Value;
        std::string Type;
        engine::Boxed ReadBack;
    };
    // Short shows that Value and ReadBack can differ: a 16-bit -7 is stored as Int and comes back
    // as a 32-bit integer, its original width lost. The other rows return the kind they were saved
    // with.
    const Case cases[] = {
        {"Short", std::int16_t{-7}, "Int", std::int32_t{-7}},
        {"Int", std::int32_t{42}, "Int", std::int32_t{42}},
        {"Float", 2.5f, "Float", 2.5f},
        {"Text", "twenty: 20", "String", "twenty: 20"},
        {"EmptyText", "", "String", ""},
        {"Yes", true, "Boolean", true},
        {"No", false, "Boolean", false},
        {"Letter", u'\u00e9', "Char", u'\u00e9'},
        {"Wide", u'\u4e2d', "Char", u'\u4e2d'},
        {"Date", moment, "DateTime", moment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        options->Save(c.Name, c.Value);
        EXPECT_EQ(store->GetString(std::string(c.Name) + "Type"), c.Type);
        // The default is an empty box, which no row expects, so falling back to it would show as a
        // failure.
        EXPECT_EQ(options->GetValueOrDefault(c.Name, engine::Boxed()), c.ReadBack);
    }
    EXPECT_EQ(store->GetInt("YesValue"), 1);
    EXPECT_EQ(store->GetString("LetterValue"), "\u00e9");
    // Seven fraction digits, so 123 ms is written as 1230000, and the Z keeps the UTC kind.
    EXPECT_EQ(store->GetString("DateValue"), "2024-02-29T23:59:58.1230000Z");

    // The first loop may be answered from memory; the next one compares values read back from the
    // file.
    Reopen();
    for (const Case& c : cases)
        EXPECT_EQ(options->GetValueOrDefault(c.Name, engine::Boxed()), c.ReadBack) << c.Name;
}

TEST_F(OptionsProviderBaseTest, ValuesWithoutAStoredFormStoreNothing) {
    struct Case {
        const char* Name;
        engine::Boxed Value;
    };
    // The first five have a kind with no stored type. The last three are of storable kinds but
    // hold a value with no valid form in the file: JSON has no infinity, half a surrogate pair is
    // no character, and the bytes ff fe are not UTF-8.
    const Case cases[] = {
        {"Enum", Fruit::Pear},
        {"None", engine::Boxed()},
        {"Long", std::int64_t{5}},
        {"Double", 1.5},
        {"Vector", engine::Vector2{1, 2}},
        {"Infinite", INFINITY},
        {"HalfPair", u'\xd800'},
        {"BadText", std::string("\xff\xfe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        options->Save(c.Name, c.Value);
        EXPECT_FALSE(store->HasKey(std::string(c.Name) + "Value"));
        EXPECT_FALSE(store->HasKey(std::string(c.Name) + "Type"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("'") + c.Name + "'"));
    }
}

TEST_F(OptionsProviderBaseTest, ANewValueOfAnotherTypeReplacesBothKeys) {
    options->Save("Slot", 3);
    // Had the Type stayed Int, the text would be read as a mismatch and give the default.
    options->Save("Slot", "three");
    EXPECT_EQ(store->GetString("SlotType"), "String");
    EXPECT_EQ(options->GetValueOrDefault("Slot", engine::Boxed()), engine::Boxed("three"));
}

TEST_F(OptionsProviderBaseTest, IncompleteOrOddStoredDataReadsAsTheDefault) {
    struct Case {
        const char* Name;
        void (*Store)(engine::KeyValueStore&);
        engine::Boxed Expected;
        const char* LoggedError;
    };
    const Case cases[] = {
        {"value without type", [](engine::KeyValueStore& s) { s.SetInt("PValue", 5); }, -1, nullptr},
        {"type without value", [](engine::KeyValueStore& s) { s.SetString("PType", "Int"); }, -1, nullptr},
        {"empty type",
         [](engine::KeyValueStore& s) {
             s.SetInt("PValue", 5);
             s.SetString("PType", "");
         },
         -1, nullptr},
        {"boolean 2",
         [](engine::KeyValueStore& s) {
             // Expects false rather than the default -1: the entry is a well-formed Boolean, and 2
             // does not count as true.
             s.SetInt("PValue", 2);
             s.SetString("PType", "Boolean");
         },
         false, nullptr},
        {"unknown type",
         [](engine::KeyValueStore& s) {
             s.SetInt("PValue", 5);
             s.SetString("PType", "Decimal");
         },
         -1, "GetValueOrDefault: typeName Decimal is not suported."},
        {"culture date text",
         [](engine::KeyValueStore& s) {
             s.SetString("PValue", "02/29/2024 11:59:58 PM");
             s.SetString("PType", "DateTime");
         },
         -1, "'02/29/2024 11:59:58 PM', which is not ISO 8601"},
        {"empty char",
         [](engine::KeyValueStore& s) {
             s.SetString("PValue", "");
             s.SetString("PType", "Char");
         },
         -1, "holds an empty Char"},
        // A value key of another JSON kind than its type name says, as a hand-edited file may hold.
        {"string under Int",
         [](engine::KeyValueStore& s) {
             s.SetString("PValue", "seven");
             s.SetString("PType", "Int");
         },
         -1, "'P' is stored as Int but its value is a string; the default is used"},
        {"float under Boolean",
         [](engine::KeyValueStore& s) {
             s.SetFloat("PValue", 1.0f);
             s.SetString("PType", "Boolean");
         },
         -1, "'P' is stored as Boolean but its value is a float"},
        {"integer under Float",
         [](engine::KeyValueStore& s) {
             // No conversion between number kinds: the integer 1 is refused although it would fit
             // a float exactly.
             s.SetInt("PValue", 1);
             s.SetString("PType", "Float");
         },
         -1, "'P' is stored as Float but its value is an integer"},
        {"integer under String",
         [](engine::KeyValueStore& s) {
             s.SetInt("PValue", 1);
             s.SetString("PType", "String");
         },
         -1, "'P' is stored as String but its value is an integer"},
        {"integer under DateTime",
         [](engine::KeyValueStore& s) {
             s.SetInt("PValue", 20240229);
             s.SetString("PType", "DateTime");
         },
         -1, "'P' is stored as DateTime but its value is an integer"},
        {"a number as the type",
         [](engine::KeyValueStore& s) {
             s.SetInt("PValue", 5);
             s.SetInt("PType", 0);
         },
         -1, "the type of 'P' is stored as a number"},
        {"char beyond the basic plane",
         [](engine::KeyValueStore& s) {
             // In UTF-16 this character is the pair d83d de00. A Char holds one unit, so the read
             // takes the first and drops the second and the exclamation mark, without logging.
             s.SetString("PValue", "\U0001F600!");
             s.SetString("PType", "Char");
         },
         u'\xd83d', nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every row uses the name P, so the entries of the previous row must go first.
        store->DeleteAll();
        c.Store(*store);
        // Starts after the row is stored, so it holds what the read logs.
        engine::LogCapture log;
        EXPECT_EQ(options->GetValueOrDefault("P", -1), c.Expected);
        if (c.LoggedError)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.LoggedError));
        else
            EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(OptionsProviderBaseTest, AValueOfAnotherTypeReadsAsTheAccessorsDefault) {
    options->Save("LaunchCount", 2.5f);
    options->Save("MBRateWasShowed", "yes");
    options->Save("FirstLaunch", 7);
    engine::LogCapture log;
    EXPECT_EQ(options->LaunchCount(), 0);
    EXPECT_FALSE(options->MbRateWasShowed());
    // These errors use the runtime type names, Single and Int32, not the stored ones, Float and
    // Int.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "'LaunchCount' holds a value of type Single where Int32 is read"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "'MBRateWasShowed' holds a value of type String where Boolean is read"));

    // The odd value is left alone, so a first launch that cannot be read does not overwrite it either.
    const engine::DateTime before = engine::DateTime::Now();
    EXPECT_GE(options->FirstLaunch(), before);
    EXPECT_EQ(store->GetString("FirstLaunchType"), "Int");
}

TEST_F(OptionsProviderBaseTest, FirstLaunchIsStoredByTheFirstReadAndKeptAcrossRestarts) {
    const engine::DateTime first = options->FirstLaunch();
    EXPECT_EQ(store->GetString("FirstLaunchType"), "DateTime");
    // The text must give back the very same moment, so no fraction may be cut when it is written.
    EXPECT_EQ(engine::DateTime::ParseIso8601(store->GetString("FirstLaunchValue")), first);
    EXPECT_EQ(options->FirstLaunch(), first);
    Reopen();
    EXPECT_EQ(options->FirstLaunch(), first);
}

TEST_F(OptionsProviderBaseTest, TheLaunchCounterCountsAcrossRestarts) {
    for (int launch = 1; launch <= 3; ++launch) {
        options->SetLaunchCount(options->LaunchCount() + 1);
        // Reopening inside the loop makes each increment start from the count in the file.
        Reopen();
        EXPECT_EQ(options->LaunchCount(), launch);
    }
}

TEST_F(OptionsProviderBaseTest, PropertyChangedIsRaisedOnlyOnRequest) {
    std::vector<std::string> changed;
    options->PropertyChanged.Add([&](OptionsProviderBase* sender, const std::string& name) {
        EXPECT_EQ(sender, options.get());
        changed.push_back(name);
    });
    options->SetLaunchCount(1);
    options->MarkPromoAsShown("a");
    // Setters leave notification to the caller: two changes so far, no event.
    EXPECT_TRUE(changed.empty());
    options->OnPropertyChanged("LaunchCount");
    EXPECT_EQ(changed, std::vector<std::string>{"LaunchCount"});
}

} // namespace
} // namespace BrightloomLib
