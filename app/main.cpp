#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "app/DrawingExport.h"
#include "engine/core/WorkerPool.h"

#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Full-screen images come and go with the pages (9 MB each at 1920 x 1200); from their own mappings they go
    // back to the system when freed, where glibc's moving threshold would keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const gridgami::app::ParsedCommandLine parsed = gridgami::app::ParseCommandLine(arguments);
    if (!parsed.Options) {
        std::fputs(parsed.Message.c_str(), parsed.ExitCode == 0 ? stdout : stderr);
        return parsed.ExitCode;
    }
    if (parsed.Options->ExportFolder)
        return gridgami::app::DrawingExport::Run(parsed.Options->DataDir, *parsed.Options->ExportFolder);
    const int exitCode = gridgami::app::RunDesktop(*parsed.Options);
    // A save handed to the workers is finished, and the workers joined, before anything static goes.
    engine::WorkerPool::Shared().Shutdown();
    return exitCode;
}
