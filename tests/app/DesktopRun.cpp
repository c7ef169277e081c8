/*
 * Clears the global type registry around each test and runs the host in between: Run adds the
 * test's own data folder, parses the line and passes the options to RunDesktop.
 */
#include "tests/app/DesktopRun.h"

#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/reflection/TypeRegistry.h"

namespace gridgami::app::testing {

void DesktopRun::SetUp() {
    engine::TypeRegistry::Global().Clear();
}

void DesktopRun::TearDown() {
    engine::TypeRegistry::Global().Clear();
}

int DesktopRun::Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--data-dir", (_folder / "data").string()});
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    // EXPECT does not leave the function, so a refused line is reported with its message and Run
    // then returns -1 without starting the host.
    EXPECT_TRUE(parsed.Options) << parsed.Message;
    return parsed.Options ? RunDesktop(*parsed.Options) : -1;
}

std::string DesktopRun::Errors() const {
    std::string all;
    for (const std::string& message : _log.Messages(engine::LogLevel::Error))
        all += message + "\n";
    return all;
}

} // namespace gridgami::app::testing
