#pragma once

#include "engine/image/Image.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace gridgami::test {

// How the host is started, as the command line would start it.
struct ScriptRun {
    std::string Page;
    std::string PageArg;
    int Width = 1280;
    int Height = 800;
    bool LogPlatformCalls = false;
};

// The real desktop host, headless at its default 1280 × 800, playing a session script of tests/scripts against
// the built pack; what the script writes lands in a temporary current folder, `work`, and the game keeps its
// options and drawings in `work`/data, so runs of one test share them as restarts of the game do.
class ScriptScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    using Run = ScriptRun;
    // The host's exit code after playing the script file `script`, wherever it is.
    int PlayFile(const std::filesystem::path& script, const Run& run);
    // The same for a script the test writes, as `work`/`name`; its first line opens the game's main scene.
    int PlayOnMainScene(const std::string& name, const std::string& lines, const Run& run = {});
    // The host's exit code. A script of tests/scripts/page plays on the main scene's page `page`, opened with
    // `pageArg` as the command line's --page and --page-arg would.
    int Play(const char* script, const char* page = "", const char* pageArg = "");
    // The scripts of the board, on the drawing page in free drawing.
    int PlayOnFreeDrawing(const char* script) { return Play(script, "DrawingPage", "0"); }
    // A PNG the script wrote (empty, with a test failure, when it does not decode).
    static engine::Image ReadPng(const std::filesystem::path& file);
    // A file the script's `dump` wrote (null, with a test failure, when it does not parse).
    static nlohmann::json ReadDump(const std::filesystem::path& file);
    // The object at `path` in a dump ("Strip/Thumb_0", names from its root object on); null when it is missing.
    static nlohmann::json Object(const nlohmann::json& dump, std::string_view path);
    // The fields of its component `type`; null when the object or the component is missing.
    static nlohmann::json Fields(const nlohmann::json& dump, std::string_view path, std::string_view type);
    // The screen pixel at the centre of sheet cell (h, v) while the drawing page's board is at its start, fitted
    // by 2/3 and 190 design pixels left of the screen's centre.
    static engine::Color32 CellCentre(const engine::Image& shot, int h, int v);
    // The centre of sheet cell (h, v) in a saved capture: the paper fitted by 2/3.
    static engine::Color32 CapturedCell(const engine::Image& capture, int h, int v);
    // The names of the files in `folder`; none when it is missing.
    static std::set<std::string> FileNames(const std::filesystem::path& folder);
    // A saved drawing under `work`/data as the drawing page writes one, a 662 × 568 capture and its 200 × 160
    // thumbnail under the same name, each of one colour.
    void WriteDrawing(const std::string& name, engine::Color32 capture, engine::Color32 thumb);

    std::filesystem::path previous = std::filesystem::current_path();
    engine::test::TemporaryFolder work;
};

} // namespace gridgami::test
