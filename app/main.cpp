#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/core/WorkerPool.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const gridgami::app::ParsedCommandLine parsed = gridgami::app::ParseCommandLine(arguments);
    if (!parsed.Options) {
        std::fputs(parsed.Message.c_str(), parsed.ExitCode == 0 ? stdout : stderr);
        return parsed.ExitCode;
    }
    const int exitCode = gridgami::app::RunDesktop(*parsed.Options);
    // A save handed to the workers is finished, and the workers joined, before anything static goes.
    engine::WorkerPool::Shared().Shutdown();
    return exitCode;
}
