#pragma once

#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrightloomLib {

class EntryPointBase;

// How a module host starts this app as one of its modules: a data asset the host calls; nothing in the app
// calls it. Main thread only.
class ModuleStarterBase : public engine::Object {
public:
    virtual void StartModule(const std::string& appName, const std::string& exerciseName,
                             const nlohmann::json& parameters);
    // The asset bundles the module needs for that exercise; empty when it needs no list at all.
    virtual std::optional<std::vector<std::string>> GetModuleAssetBundles(const std::string& appName,
                                                                          const std::string& exerciseName,
                                                                          const nlohmann::json& parameters) = 0;
    // Switches off the start-up screens, which the host shows itself.
    virtual void PrepareApp(EntryPointBase& entryPointBase);
};

} // namespace BrightloomLib
