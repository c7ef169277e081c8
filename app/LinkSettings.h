#pragma once

#include "app/ParentConfig.h"

namespace gridgami::app {

// Hands the parent config file's addresses and the --log-platform-calls choice to the framework for one run and
// takes them back when the run ends, so a later run in the same process (tests) starts from the defaults.
class LinkSettings {
public:
    LinkSettings(const ParentConfig& config, bool logPlatformCalls);
    ~LinkSettings();
    LinkSettings(const LinkSettings&) = delete;
    LinkSettings& operator=(const LinkSettings&) = delete;
};

} // namespace gridgami::app
