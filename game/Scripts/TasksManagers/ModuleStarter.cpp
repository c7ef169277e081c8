/*
 * Answers a request for a module's asset bundles with nullopt, whatever the application, exercise
 * or parameters.
 */
#include "game/Scripts/TasksManagers/ModuleStarter.h"

namespace gridgami {

std::optional<std::vector<std::string>> ModuleStarter::GetModuleAssetBundles(const std::string&, const std::string&,
                                                                             const nlohmann::json&) {
    return std::nullopt;
}

} // namespace gridgami
