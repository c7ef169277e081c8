/*
 * Runs the desktop host in this process on a script and reads back what the script left behind.
 * SetUp moves into the temporary folder, the Play methods all end in PlayFile, which turns a Run
 * into command line options, and the readers then decode screenshots and dumps from that folder. A
 * dump is searched by Object, on which Fields builds; both answer null for what is missing, so a
 * test can compare without checking each level. Type registry and current folder belong to the
 * whole process, so TearDown must put them back.
 */
#include "tests/scenario/ScriptScenario.h"

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/FileSystem.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace gridgami::test {

void ScriptScenario::SetUp() {
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    // Scripts name their output files relative to the current folder, so this is what makes them
    // land in `work`.
    std::filesystem::current_path(work.Path());
}

void ScriptScenario::TearDown() {
    // `previous` was taken when the fixture was constructed, before SetUp moved away. Going back
    // now means `work` is no longer the current folder when it is destroyed.
    std::filesystem::current_path(previous);
    engine::TypeRegistry::Global().Clear();
}

int ScriptScenario::PlayFile(const std::filesystem::path& script, const Run& run) {
    app::CommandLine options;
    options.Headless = true;
    options.Width = run.Width;
    options.Height = run.Height;
    options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
    options.DataDir = (work / "data").string();
    options.Page = run.Page;
    options.PageArg = run.PageArg;
    options.ScriptPath = script.string();
    options.LogPlatformCalls = run.LogPlatformCalls;
    return app::RunDesktop(options);
}

int ScriptScenario::Play(const char* script, const char* page, const char* pageArg) {
    // An empty page name adds an empty path part, which leaves the scripts folder itself.
    const std::filesystem::path folder = std::filesystem::path(GRIDGAMI_SCRIPTS_DIR) / (*page ? "page" : "");
    return PlayFile(folder / script, {.Page = page, .PageArg = pageArg});
}

int ScriptScenario::PlayOnMainScene(const std::string& name, const std::string& lines, const Run& run) {
    const std::filesystem::path script = work / name;
    std::ofstream(script) << "scene " << GRIDGAMI_MAIN_SCENE << "\n" << lines;
    return PlayFile(script, run);
}

engine::Image ScriptScenario::ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodeResult decoded = engine::PngCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.Error();
    return decoded.Ok() ? std::move(decoded).Value() : engine::Image();
}

nlohmann::json ScriptScenario::ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a parse error comes back as a discarded value, which the next
    // lines turn into a test failure and null.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << file << " is not JSON";
    return dump.is_discarded() ? nlohmann::json() : dump;
}

namespace {
// A named object lets the loop in Object bind to a reference in both cases; a temporary here would
// make it copy the children, and the pointer kept from the loop would dangle.
const nlohmann::json Empty = nlohmann::json::array();
}

// Walks one name per turn: "Strip/Thumb_0" first looks for Strip among the root objects, then for
// Thumb_0 among Strip's children. Of siblings with the same name the last one wins, and an empty
// path gives null.
nlohmann::json ScriptScenario::Object(const nlohmann::json& dump, std::string_view path) {
    const nlohmann::json* objects = dump.contains("objects") ? &dump["objects"] : nullptr;
    const nlohmann::json* object = nullptr;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('/'));
        rest = name.size() < rest.size() ? rest.substr(name.size() + 1) : std::string_view();
        object = nullptr;
        for (const nlohmann::json& candidate : objects ? *objects : Empty)
            if (candidate.value("name", "") == name)
                object = &candidate;
        if (!object)
            return nullptr;
        objects = object->contains("children") ? &(*object)["children"] : nullptr;
    }
    return object ? *object : nullptr;
}

nlohmann::json ScriptScenario::Fields(const nlohmann::json& dump, std::string_view path, std::string_view type) {
    // When the object is missing this is null, for which contains() is false, so the call falls
    // through to null as well.
    const nlohmann::json object = Object(dump, path);
    if (object.contains("components"))
        for (const nlohmann::json& component : object["components"])
            if (component.value("type", "") == type)
                return component.value("fields", nlohmann::json::object());
    return nullptr;
}

engine::Color32 ScriptScenario::CellCentre(const engine::Image& shot, int h, int v) {
    return shot.GetPixel(static_cast<int>(640 - 190.f * 2 / 3 + (71 * h - 461.5f) * 2 / 3),
                         static_cast<int>(400 + (71 * v - 390.5f) * 2 / 3));
}

// Half a cell is 35.5, so cell (0, 0) reads pixel (23, 23) and cell (1, 0) reads (71, 23).
engine::Color32 ScriptScenario::CapturedCell(const engine::Image& capture, int h, int v) {
    return capture.GetPixel(static_cast<int>((71 * h + 35.5f) * 2 / 3), static_cast<int>((71 * v + 35.5f) * 2 / 3));
}

std::set<std::string> ScriptScenario::FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // The error_code overload yields an end iterator for a missing folder instead of throwing, so
    // the loop simply does not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

void ScriptScenario::WriteDrawing(const std::string& name, engine::Color32 capture, engine::Color32 thumb) {
    const std::filesystem::path data = work / "data";
    engine::Image full(662, 568);
    full.Fill(capture);
    engine::Image small(200, 160);
    small.Fill(thumb);
    std::filesystem::create_directories(data / "capture");
    std::filesystem::create_directories(data / "thumbs");
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(data / "capture" / name, engine::PngCodec::Encode(full).Value()));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(data / "thumbs" / name, engine::PngCodec::Encode(small).Value()));
}

} // namespace gridgami::test
