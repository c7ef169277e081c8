/*
 * Loads arbitrary bytes as a scene file and checks the result by a round trip through the dump
 * writer. Probe and Only give the input component types to name, and Files answers prefab paths
 * from memory. The entry point registers the types, then builds an engine, source and loader for
 * each input; a broken rule ends in abort.
 */
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/SceneDump.h"
#include "engine/serialization/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace engine;

// The values leave a gap: 1 and 2 lie between the enumerators and name neither.
enum class Mood { Calm, Busy = 3 };

// Mixes scalars, text, an enum, engine value types, references, a vector and a fixed array, so one
// component exercises many kinds of field. Its references to Probe let objects point at each
// other.
class Probe : public Component {
public:
    bool Flag = false;
    std::int16_t Small = 0;
    float Speed = 0;
    std::string Text;
    Mood State = Mood::Calm;
    Quaternion Turn = Quaternion::Identity();
    Color Tint = Color::White();
    TimeSpan Delay;
    Ref<SceneObject> Target;
    TransformRef Anchor;
    Ref<Probe> Other;
    std::vector<Ref<Probe>> Others;
    std::array<Vector2, 2> Corners;

    static void Reflect(TypeBuilder<Probe>& type) {
        type.Field("Flag", &Probe::Flag)
            .Field("Small", &Probe::Small)
            .Field("Speed", &Probe::Speed)
            .Field("Text", &Probe::Text)
            .Field("State", &Probe::State)
            .Field("Turn", &Probe::Turn)
            .Field("Tint", &Probe::Tint)
            .Field("Delay", &Probe::Delay)
            .Field("Target", &Probe::Target)
            .Field("Anchor", &Probe::Anchor)
            .Field("Other", &Probe::Other)
            .Field("Others", &Probe::Others)
            .Field("Corners", &Probe::Corners);
    }
};

class Only : public Component {
public:
    static void Reflect(TypeBuilder<Only>& type) { type.OnlyOnePerObject(); }
};

// "prefabs/Self" includes itself; "prefabs/Leaf" is a valid one-object prefab; the input may name either.
class Files : public SceneSource {
public:
    std::optional<std::string> Read(std::string_view path) override {
        if (path == "prefabs/Self")
            return std::string(R"({"objects": [{"prefab": "prefabs/Self"}]})");
        if (path == "prefabs/Leaf")
            return std::string(R"({"objects": [{"name": "Leaf", "components": [{"type": "Probe"}]}]})");
        // Any other path finds nothing, so the input cannot make the loader read the disk through
        // this source.
        return std::nullopt;
    }
    std::string DisplayName(std::string_view path) const override { return std::string(path); }
};

} // namespace

// Whatever the bytes, a load either fails with a message and leaves the scene empty, or succeeds and its dump
// loads again into a tree whose dump is the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer calls this function many times in one process; a static initializer runs once, so
    // the global registry is filled a single time.
    static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterEngineTypes(registry);
        registry.RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
        registry.Register<Probe, Component>("Probe");
        registry.Register<Only, Component>("Only");
        Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)registered;
    Engine engine;
    Files files;
    SceneLoader loader(files);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneLoadResult first = loader.LoadText("fuzz.json", text, engine.LiveScene());
    if (!first.Ok()) {
        if (first.Error.empty() || engine.LiveScene().RootCount() != 0)
            std::abort();
        return 0;
    }
    // The dump, not the input, is the reference for the comparison, since JSON that differs in
    // spacing can describe the same scene.
    const std::string dump = SceneDump::Write(engine.LiveScene());
    Scene again("Again", false);
    const SceneLoadResult second = loader.LoadText("dump.json", dump, again);
    if (!second.Ok() || SceneDump::Write(again) != dump)
        std::abort();
    return 0;
}
