#include "engine/storage/KeyValueFormat.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The file is one flat object, so the reader refuses the second level as it meets it and never builds or walks
// anything deeper, however deep the file goes.
TEST(KeyValueFormatTest, DeeplyNestedFilesAreRefusedAtTheSecondLevel) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Reason;
    };
    const std::size_t levels = 100000;
    const Case cases[] = {
        {"arrays at the top", std::string(levels, '[') + std::string(levels, ']'),
         "the file does not hold a JSON object"},
        {"arrays in a value", "{\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}",
         "value of \"a\" is an array"},
        {"objects in a value",
         [&] {
             std::string text = "{";
             for (std::size_t i = 0; i < levels; ++i)
                 text += "\"k\": {";
             return text + std::string(levels + 1, '}');
         }(),
         "value of \"k\" is an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const KeyValueFormat::ReadResult result = KeyValueFormat::Read(c.Text);
        EXPECT_EQ(result.Error, c.Reason);
        EXPECT_TRUE(result.Values.empty());
    }
}

} // namespace
} // namespace engine
