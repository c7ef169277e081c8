/*
 * Gives each test its own XDG config folder and a launcher that records addresses, then takes both
 * away again along with the framework's static state.
 */
#include "tests/scenario/ParentConfigScenario.h"

#include "engine/application/Application.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/AppData.h"
#include "framework/Pages/NavigationControllerBase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace gridgami::test {

void ParentConfigScenario::SetUp() {
    ScriptScenario::SetUp();
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    // Configure writes with a plain ofstream, which does not create missing folders, so this one
    // must exist first.
    std::filesystem::create_directories(config.Path() / "gridgami");
    engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
}

// The more-apps list and the page list outlive a run of the host; a next test starts without them.
void ParentConfigScenario::TearDown() {
    // The launcher captures `this`, so it has to be replaced before the fixture is destroyed.
    engine::Application::SetLauncher({});
    ::unsetenv("XDG_CONFIG_HOME");
    BrightloomLib::AppData::Clear();
    BrightloomLib::EntryPointBase::NavigationController.reset();
    BrightloomLib::NavigationControllerBase::Pages.clear();
    BrightloomLib::NavigationControllerBase::CurrentPageIndex = 0;
    ScriptScenario::TearDown();
}

void ParentConfigScenario::Configure(const std::string& text) const {
    std::ofstream(config.Path() / "gridgami" / "gridgami.conf") << text;
}

} // namespace gridgami::test
