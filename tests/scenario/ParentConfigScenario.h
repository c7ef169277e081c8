#pragma once

#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/ScriptScenario.h"

#include <string>
#include <vector>

namespace gridgami::test {

// The real desktop host playing scripts as ScriptScenario plays them, with the parent config file in a temporary
// config folder and every address the game opens recorded in `opened`, not opened.
class ParentConfigScenario : public ScriptScenario {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the parent config file the next start reads.
    void Configure(const std::string& text) const;

    engine::test::TemporaryFolder config;
    std::vector<std::string> opened;
};

} // namespace gridgami::test
