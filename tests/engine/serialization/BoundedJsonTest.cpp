/*
 * Checks that the bounded parser agrees with nlohmann::json up to its depth limit and throws on
 * deeper input, and that malformed text raises the library's own exceptions.
 */
#include "engine/serialization/BoundedJson.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Arrays(2) gives "[[]]".
std::string Arrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(BoundedJsonTest, ParsesUpToTheBoundAsNlohmannDoesAndRefusesOneLevelMore) {
    // The outer object, the array and the inner object take three levels, so this text reaches the
    // bound exactly.
    const std::string text = R"({"a": [1, {"b": )" + Arrays(MaxJsonDepth - 3) + R"(}], "c": "d"})";
    EXPECT_EQ(ParseBoundedJson(text), nlohmann::json::parse(text));

    const std::string deeper = R"({"a": [1, {"b": )" + Arrays(MaxJsonDepth - 2) + R"(}], "c": "d"})";
    try {
        ParseBoundedJson(deeper);
        ADD_FAILURE() << "parsed";
    } catch (const JsonTooDeep& error) {
        EXPECT_STREQ(error.what(), "nested deeper than 1024 levels of arrays and objects");
        EXPECT_TRUE(error.Pointer().starts_with("/a/1/b/0/0/0/0")) << error.Pointer();
        EXPECT_TRUE(error.Dotted().starts_with("$.a[1].b[0][0][0]")) << error.Dotted();
        EXPECT_TRUE(error.Pointer().ends_with("/0/0/0")) << error.Pointer();
        // Written out, the path would need two characters for each of about a thousand arrays, so
        // its middle has to be shortened.
        EXPECT_LT(error.Pointer().size(), 200u);
    }
}

TEST(BoundedJsonTest, BadJsonThrowsWhatNlohmannThrows) {
    EXPECT_THROW(ParseBoundedJson("{\"a\": }"), nlohmann::json::parse_error);
    EXPECT_THROW(ParseBoundedJson("[1] 2"), nlohmann::json::parse_error);
    // Valid syntax, but too large for a double.
    EXPECT_THROW(ParseBoundedJson("[1e999]"), nlohmann::json::out_of_range);
}

} // namespace
} // namespace engine
