/*
 * Measures how long SceneLoader takes to turn JSON text into objects in the engine's live scene.
 * Both benchmarks register the types in the global TypeRegistry, build their scene text before the
 * timed loop, then load that text and clear the scene on every pass, so each load starts from an
 * emptied scene. One loads objects with components, reflected fields and references between
 * objects; the other loads bare siblings and times the clearing as well. A failed load throws
 * instead of being measured.
 */
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/serialization/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

using namespace engine;

// The strings given to Field are the keys GridScene writes under "fields", so the two have to be
// changed together.
class Cell : public Component {
public:
    int Row = 0;
    int Column = 0;
    float Size = 1;
    std::string Label;
    static void Reflect(TypeBuilder<Cell>& type) {
        type.Field("Row", &Cell::Row)
            .Field("Column", &Cell::Column)
            .Field("Size", &Cell::Size)
            .Field("Label", &Cell::Label);
    }
};

class Paint : public Component {
public:
    Color Tint = Color::White();
    Vector2 Offset;
    std::vector<int> Codes;
    static void Reflect(TypeBuilder<Paint>& type) {
        type.Field("Tint", &Paint::Tint).Field("Offset", &Paint::Offset).Field("Codes", &Paint::Codes);
    }
};

class Link : public Component {
public:
    // Both references lead to the same neighbour: GridScene writes Next as an object path such as
    // Row0/C1, and NextCell as that path with #Cell added to name the component on it.
    Ref<SceneObject> Next;
    Ref<Cell> NextCell;
    static void Reflect(TypeBuilder<Link>& type) { type.Field("Next", &Link::Next).Field("NextCell", &Link::NextCell); }
};

// The benchmarks hand their text straight to LoadText, so this source has nothing to supply and
// answers nullopt for every path.
class NoFiles : public SceneSource {
public:
    std::optional<std::string> Read(std::string_view) override { return std::nullopt; }
    std::string DisplayName(std::string_view path) const override { return std::string(path); }
};

// 10 rows of 100 objects, each with a Cell, a Paint and a Link that points at the next object of its row.
std::string GridScene() {
    std::string text = "{\"objects\": [";
    for (int row = 0; row < 10; ++row) {
        text += std::string(row ? "," : "") + "{\"name\": \"Row" + std::to_string(row) + "\", \"children\": [";
        for (int column = 0; column < 100; ++column) {
            const std::string name = "C" + std::to_string(column);
            // The modulo closes each row into a ring: column 99 gives (99 + 1) % 100 = 0, so C99
            // of row 0 points back to Row0/C0 and every path names an object in the text.
            const std::string next = "Row" + std::to_string(row) + "/C" + std::to_string((column + 1) % 100);
            text += std::string(column ? "," : "") + "{\"name\": \"" + name + "\", \"position\": [" +
                    std::to_string(column) + ", " + std::to_string(row) +
                    ", 0], \"components\": ["
                    "{\"type\": \"Cell\", \"fields\": {\"Row\": " +
                    std::to_string(row) + ", \"Column\": " + std::to_string(column) +
                    ", \"Size\": 1.5, \"Label\": \"cell\"}},"
                    "{\"type\": \"Paint\", \"fields\": {\"Tint\": \"3D7FE0FF\", \"Offset\": [0.5, 0.25], "
                    "\"Codes\": [1, 2, 3]}},"
                    "{\"type\": \"Link\", \"fields\": {\"Next\": \"" +
                    next + "\", \"NextCell\": \"" + next + "#Cell\"}}]}";
        }
        text += "]}";
    }
    return text + "]}";
}

// Clearing first lets each run of a benchmark function start from the same registry. The names
// registered here are the "type" values in the scene text.
void RegisterBenchTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Clear();
    RegisterEngineTypes(registry);
    registry.Register<Cell, Component>("Cell");
    registry.Register<Paint, Component>("Paint");
    registry.Register<Link, Component>("Link");
}

void SceneLoad1000Objects3Components(benchmark::State& state) {
    RegisterBenchTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    Engine engine;
    NoFiles files;
    SceneLoader loader(files);
    const std::string text = GridScene();
    for (auto _ : state) {
        const SceneLoadResult result = loader.LoadText("grid.json", text, engine.LiveScene());
        if (!result.Ok())
            throw std::runtime_error(result.Error);
        // Emptying the scene is kept out of the measured time but can't be left out, or each pass
        // would add to the objects of the last.
        state.PauseTiming();
        engine.LiveScene().Clear();
        state.ResumeTiming();
    }
    // 10 row objects plus 10 * 100 cells.
    state.counters["objects"] = 1010;
    registry.Clear();
}
BENCHMARK(SceneLoad1000Objects3Components)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Siblings without components: what is left is building them, moving each root from the loader's staging scene
// into the live one, and tearing the scene down again, which a list that erases one by one makes quadratic.
void SceneLoadAndClearSiblings(benchmark::State& state) {
    RegisterBenchTypes();
    const int count = static_cast<int>(state.range(0));
    std::string text = "{\"objects\": [";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + "{\"name\": \"S" + std::to_string(i) + "\"}";
    text += "]}";
    Engine engine;
    NoFiles files;
    SceneLoader loader(files);
    for (auto _ : state) {
        const SceneLoadResult result = loader.LoadText("siblings.json", text, engine.LiveScene());
        if (!result.Ok())
            throw std::runtime_error(result.Error);
        engine.LiveScene().Clear();
    }
    state.counters["objects"] = count;
    TypeRegistry::Global().Clear();
}
// The two sizes lie a factor of ten apart to show growth: linear work takes about 10 times as long
// at 100000, quadratic work about 100 times.
BENCHMARK(SceneLoadAndClearSiblings)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace
