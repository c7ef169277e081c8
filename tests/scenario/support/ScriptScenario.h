#pragma once

#include "engine/image/Image.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gridgami::testing {

// A session script of tests/scripts played by the real desktop host, headless, on the built pack; the
// script's screenshots go into a temporary current folder, `work`.
class ScriptScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host's exit code.
    int Play(const char* script);
    static engine::Image ReadPng(const std::filesystem::path& file);

    std::filesystem::path previous = std::filesystem::current_path();
    engine::test::TemporaryFolder work;
};

} // namespace gridgami::testing
