#pragma once

#include "engine/core/Log.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami::app::testing {

// The real desktop host run in this process from a command line, on files in a temporary folder, with the errors
// it logs kept. The type registry starts and ends empty.
class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The exit code of a run of `arguments`; each run keeps its options in the test's folder, as the host locks
    // its data folder for the run.
    int Run(std::vector<std::string> arguments);
    // Every error logged so far, one a line.
    std::string Errors() const;

    engine::test::TemporaryFolder _folder;
    engine::LogCapture _log;
};

} // namespace gridgami::app::testing
