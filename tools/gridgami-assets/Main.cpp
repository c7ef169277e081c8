/*
 * Command-line entry point that turns the arguments into options, then builds either the app icons
 * or the asset pack. Failures arrive as exceptions and end as a message on standard error with
 * exit code 1.
 */
#include "tools/gridgami-assets/core/CommandLine.h"
#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/generators/AppIcons.h"
#include "tools/gridgami-assets/generators/PackBuilder.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        const gridgami::pipeline::Options options = gridgami::pipeline::ParseCommandLine(arguments);
        if (options.icons)
            gridgami::pipeline::BuildAppIcons(options.assets, *options.icons);
        else
            gridgami::pipeline::BuildPack(options);
        return 0;
    } catch (const gridgami::pipeline::PipelineError& error) {
        // Handlers are tried in order, so the specific type has to stay above std::exception.
        std::cerr << "gridgami-assets: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "gridgami-assets: unexpected failure: " << error.what() << '\n';
        return 1;
    }
}
