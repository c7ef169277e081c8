#pragma once

#include "engine/image/Image.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gridgami::test {

// The real desktop host, headless at its default 1280 × 800, playing a session script of tests/scripts against
// the built pack; what the script writes lands in a temporary current folder, `work`.
class ScriptScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host's exit code. A script of tests/scripts/page plays on the main scene's page `page`, opened with
    // `pageArg` as the command line's --page and --page-arg would.
    int Play(const char* script, const char* page = "", const char* pageArg = "");
    // The scripts of the board, on the drawing page in free drawing.
    int PlayOnFreeDrawing(const char* script) { return Play(script, "DrawingPage", "0"); }
    // A PNG the script wrote (empty, with a test failure, when it does not decode).
    static engine::Image ReadPng(const std::filesystem::path& file);
    // The screen pixel at the centre of sheet cell (h, v) while the drawing page's board is at its start, fitted
    // by 2/3 and 190 design pixels left of the screen's centre.
    static engine::Color32 CellCentre(const engine::Image& shot, int h, int v);

    std::filesystem::path previous = std::filesystem::current_path();
    engine::test::TemporaryFolder work;
};

} // namespace gridgami::test
