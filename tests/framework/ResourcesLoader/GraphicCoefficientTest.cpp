/*
 * Checks how the graphics scale factor is read from a JSON file in the resource store, when it
 * falls back to 1 and how long a value is kept. GraphicCoefficient holds its result in static
 * state that outlives a test, so the fixture forgets it before and after each one. A new file
 * content becomes visible only once the store has released the old asset and the kept value has
 * been forgotten.
 */
#include "framework/ResourcesLoader/GraphicCoefficient.h"

#include "engine/core/Log.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace BrightloomLib::test {
namespace {

class GraphicCoefficientTest : public ResourceFolderTest {
protected:
    GraphicCoefficientTest() { GraphicCoefficient::Forget(); }
    ~GraphicCoefficientTest() override { GraphicCoefficient::Forget(); }

    engine::LogCapture log;
};

TEST_F(GraphicCoefficientTest, TheValueIsWrittenWithADecimalCommaAndAnythingButAPositiveNumberIsOne) {
    struct Case {
        const char* Json;
        float Expected;
        bool Logged;
    };
    // The comma is the decimal mark and a point does not count as one: "1,25" is 1.25, but "1.25"
    // becomes 125. The value must be a string, so a bare 2 is refused like zero, negative,
    // infinite or unreadable text.
    const Case cases[] = {
        {R"({"scaleCoeff": "1,25"})", 1.25f, false},
        {R"({"scaleCoeff": "1"})", 1.f, false},
        {R"({"scaleCoeff": " 2,5 "})", 2.5f, false},
        {R"({"scaleCoeff": "1.25"})", 125.f, false},
        {R"({"scaleCoeff": "0"})", 1.f, true},
        {R"({"scaleCoeff": "-1,5"})", 1.f, true},
        {R"({"scaleCoeff": "inf"})", 1.f, true},
        {R"({"scaleCoeff": "big"})", 1.f, true},
        {R"({"scaleCoeff": ""})", 1.f, true},
        {R"({"scaleCoeff": 2})", 1.f, true},
        {R"({"other": "2"})", 1.f, true},
        {R"(not json)", 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        Add("ScalingRules.json", c.Json);
        Mount();
        // Forgetting makes this row read its own file instead of repeating the previous result,
        // and clearing the log restarts the count of errors.
        GraphicCoefficient::Forget();
        log.Clear();
        EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), c.Expected);
        // The second call must give the same value without logging again, so a fallback to 1 is
        // kept just like a proper value.
        EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), c.Expected);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), c.Logged ? 1u : 0u) << "logged once, when read";
        // Releases the loaded text so that the next row's file of the same name is read from disk.
        _store->UnloadUnusedAssets();
    }
}

TEST_F(GraphicCoefficientTest, AMissingFileIsOneQuietlyAndAPathOutsideResourcesSaysSo) {
    // Gives Mount a folder to open while the rules file itself stays absent.
    Add("Other.json", "{}");
    Mount();
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), 1.f);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("./Assets/Art/ScalingRules.json"), 1.f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath."));
}

TEST_F(GraphicCoefficientTest, TheFileIsReadOncePerStoreAndPathWithBackslashesFound) {
    Add("Config/Rules.json", R"({"scaleCoeff": "1,5"})");
    Mount();
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(".\\Assets\\Resources\\Config\\Rules.json"), 1.f)
        << "no Resources/ with a forward slash in it";
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("Assets/Resources/Config\\Rules.json"), 1.5f);
    // The file now says 3 and the store has let go of the old text, so 1.5 can only come from the
    // value kept by GraphicCoefficient.
    Add("Config/Rules.json", R"({"scaleCoeff": "3"})");
    _store->UnloadUnusedAssets();
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("Assets/Resources/Config\\Rules.json"), 1.5f)
        << "kept from the first read";
    // The kept value is not used without a current store: the result drops to 1 although 1.5 had
    // been read.
    _store.reset();
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("Assets/Resources/Config\\Rules.json"), 1.f) << "no store";
    _store = std::make_unique<engine::ResourceStore>();
    // With a new store and nothing remembered, the file is read again and its newer value 3
    // finally shows.
    GraphicCoefficient::Forget();
    Mount();
    EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient("Assets/Resources/Config\\Rules.json"), 3.f);
}

} // namespace
} // namespace BrightloomLib::test
