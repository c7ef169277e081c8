/*
 * Passes argument lists to ParseCommandLine and checks the two kinds of request it accepts, icons
 * alone or a whole pack, and the errors for the rest. Accepted requests are judged by the returned
 * Options, refused ones by the text of the PipelineError.
 */
#include "tools/gridgami-assets/core/CommandLine.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami::pipeline {
namespace {

TEST(PipelineCommandLine, TheIconsAloneNeedOnlyTheAssets) {
    const Options options = ParseCommandLine({"--assets", "a", "--icons", "out"});
    EXPECT_EQ(options.assets, "a");
    // Ends the test here if the optional is empty, since the next line dereferences it.
    ASSERT_TRUE(options.icons.has_value());
    EXPECT_EQ(*options.icons, "out");

    const Options pack =
        ParseCommandLine({"--assets", "a", "--font-rounded", "r", "--font-wide", "w", "--output", "p.pack"});
    // A pack request leaves icons empty, which is how a caller can tell the two requests apart.
    EXPECT_FALSE(pack.icons.has_value());
    EXPECT_EQ(pack.output, "p.pack");
}

TEST(PipelineCommandLine, RefusesAnIncompleteOrMixedRequestWithTheUsage) {
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"icons without assets", {"--icons", "out"}, "--icons needs --assets"},
        {"icons with a pack option", {"--assets", "a", "--icons", "out", "--output", "p"}, "no pack options"},
        {"icons with contact sheets", {"--assets", "a", "--icons", "out", "--contact-sheet", "c"}, "no pack options"},
        {"pack without fonts", {"--assets", "a", "--output", "p"}, "missing a required option"},
        {"value missing", {"--assets", "a", "--icons"}, "--icons needs a value"},
        {"unknown option", {"--icon", "out"}, "unknown option --icon"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            ParseCommandLine(test.Arguments);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const PipelineError& error) {
            const std::string message = error.what();
            // Both parts must be in the one message: the specific reason and the usage text.
            EXPECT_NE(message.find(test.Reason), std::string::npos) << message;
            EXPECT_NE(message.find("usage: gridgami-assets"), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace gridgami::pipeline
