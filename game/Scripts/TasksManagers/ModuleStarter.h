#pragma once

#include "framework/Kitbox/ModuleStarterBase.h"

namespace gridgami {

// The game as a module needs no asset bundles: everything is in its pack.
class ModuleStarter : public BrightloomLib::ModuleStarterBase {
public:
    std::optional<std::vector<std::string>> GetModuleAssetBundles(const std::string& appName,
                                                                  const std::string& exerciseName,
                                                                  const nlohmann::json& parameters) override;
};

} // namespace gridgami
