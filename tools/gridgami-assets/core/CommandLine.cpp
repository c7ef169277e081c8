/*
 * Reads arguments strictly as name and value pairs into Options, then checks that the combination
 * fits one of two modes: icons alone or the full pack. Mode checks wait until everything is read,
 * so the options may come in any order. Each failure throws with the usage text attached, and
 * whether the paths exist is not examined here.
 */
#include "tools/gridgami-assets/core/CommandLine.h"

#include "tools/gridgami-assets/core/PipelineError.h"

namespace gridgami::pipeline {
namespace {

constexpr const char* Usage = "usage: gridgami-assets --assets DIR --font-rounded FILE --font-wide FILE "
                              "--output FILE [--contact-sheet DIR]\n"
                              "       gridgami-assets --assets DIR --icons DIR";

} // namespace

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size())
            throw PipelineError("option " + name + " needs a value\n" + Usage);
        // Takes the next argument as the value whatever it looks like, and moves i past it so the
        // loop continues at the next name. A repeated option overwrites the earlier value.
        const std::string& value = arguments[++i];
        if (name == "--assets")
            options.assets = value;
        else if (name == "--font-rounded")
            options.fontRounded = value;
        else if (name == "--font-wide")
            options.fontWide = value;
        else if (name == "--output")
            options.output = value;
        else if (name == "--contact-sheet")
            options.contactSheets = value;
        else if (name == "--icons")
            options.icons = value;
        else
            throw PipelineError("unknown option " + name + "\n" + Usage);
    }
    // Tests whether the option was given, not its content: an empty --icons value still selects
    // this mode.
    if (options.icons) {
        if (options.assets.empty())
            throw PipelineError(std::string("--icons needs --assets\n") + Usage);
        if (!options.fontRounded.empty() || !options.fontWide.empty() || !options.output.empty() ||
            options.contactSheets)
            throw PipelineError(std::string("--icons builds the icons alone and takes no pack options\n") + Usage);
        return options;
    }
    if (options.assets.empty() || options.fontRounded.empty() || options.fontWide.empty() || options.output.empty())
        throw PipelineError(std::string("missing a required option\n") + Usage);
    return options;
}

} // namespace gridgami::pipeline
