#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

TEST(CommandLine, AcceptsTheOptionsAndRejectsBadOnesWithAMessage) {
    struct Case {
        std::vector<std::string> Arguments;
        bool Accepted;
        std::string MessagePart;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "120", "--size", "1920x1080", "--data-dir", "/tmp/x"}, true, ""},
        {{"--frames"}, false, "--frames needs a positive whole number"},
        {{"--frames", "0"}, false, "--frames needs a positive whole number"},
        {{"--frames", "12a"}, false, "--frames needs a positive whole number"},
        {{"--size", "1280"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x800"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--data-dir", ""}, false, "--data-dir needs a folder"},
        {{"--colour"}, false, "Unknown option: --colour"},
        {{"--help"}, false, "Usage: gridgami"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        EXPECT_EQ(parsed.Options.has_value(), c.Accepted) << ::testing::PrintToString(c.Arguments);
        EXPECT_NE(parsed.Message.find(c.MessagePart), std::string::npos) << parsed.Message;
    }
    const ParsedCommandLine full = ParseCommandLine(cases[1].Arguments);
    EXPECT_TRUE(full.Options->Headless);
    EXPECT_EQ(full.Options->Frames, 120);
    EXPECT_EQ(full.Options->Width, 1920);
    EXPECT_EQ(full.Options->Height, 1080);
    EXPECT_EQ(full.Options->DataDir, "/tmp/x");
    EXPECT_EQ(ParseCommandLine({"--help"}).ExitCode, 0);
    EXPECT_EQ(ParseCommandLine({"--colour"}).ExitCode, 2);
}

} // namespace
} // namespace gridgami::app
