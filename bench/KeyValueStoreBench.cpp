#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// A store of `count` keys spread over the three kinds, like the game's options grown large.
void Fill(engine::KeyValueStore& store, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = "option." + std::to_string(i);
        if (i % 3 == 0)
            store.SetInt(key, i * 7919);
        else if (i % 3 == 1)
            store.SetFloat(key, static_cast<float>(i) / 3.0f);
        else
            store.SetString(key, "value of option " + std::to_string(i));
    }
}

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridgami-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        _path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(_path); }
    std::filesystem::path File() const { return _path / "options.json"; }

private:
    std::filesystem::path _path;
};

// What a frame pays for Save(): the snapshot and the hand-over, not the disk.
void SaveOnTheCallingThread(benchmark::State& state) {
    Folder folder;
    engine::KeyValueStore store(folder.File());
    Fill(store, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.SetInt("launches", static_cast<int>(state.iterations()));
        store.Save();
    }
    store.Flush();
}
BENCHMARK(SaveOnTheCallingThread)->Arg(10)->Arg(100)->Arg(1000);

// What a frame would pay if it waited for the atomic, fsync'ed write.
void SaveAndWaitForTheDisk(benchmark::State& state) {
    Folder folder;
    engine::KeyValueStore store(folder.File());
    Fill(store, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.Save();
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(SaveAndWaitForTheDisk)->Arg(10)->Arg(1000)->UseRealTime();

void LoadAtStart(benchmark::State& state) {
    Folder folder;
    {
        engine::KeyValueStore store(folder.File());
        Fill(store, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        engine::KeyValueStore store(folder.File());
        benchmark::DoNotOptimize(store.HasKey("launches"));
    }
}
BENCHMARK(LoadAtStart)->Arg(10)->Arg(1000);

} // namespace
