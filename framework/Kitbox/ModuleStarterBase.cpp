/*
 * Gives module starters their defaults: StartModule does nothing unless overridden, and PrepareApp
 * clears the entry point's splash flag and both screen templates, so it has to run before the
 * entry point uses them.
 */
#include "framework/Kitbox/ModuleStarterBase.h"

#include "framework/Application/EntryPointBase.h"

#include <nlohmann/json.hpp>

namespace BrightloomLib {

void ModuleStarterBase::StartModule(const std::string&, const std::string&, const nlohmann::json&) {}

void ModuleStarterBase::PrepareApp(EntryPointBase& entryPointBase) {
    entryPointBase.LoadingSplashScreenTemplate = engine::Ref<engine::SceneObject>();
    entryPointBase.ShowSplashScreen = false;
    entryPointBase.SplashScreenTemplate = engine::Ref<engine::SceneObject>();
}

} // namespace BrightloomLib
