#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A page of widgets: a grid of flat boxes under a scaled root, as the widget toolkit lays them out, and one
// ray per pointer from the camera, as its dispatcher casts.
void BM_RaycastNearestWidget(benchmark::State& state) {
    Engine engine;
    SceneObject& root = SceneObject::Create("UIRoot");
    root.GetTransform().SetLocalScale({2.f / 1200.f, 2.f / 1200.f, 2.f / 1200.f});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& widget = SceneObject::Create("Widget", &root);
        widget.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20) * 100.f - 950.f, static_cast<float>(i / 20) * 100.f - 550.f, -0.01f * i});
        widget.AddComponent<BoxCollider>().Size = {96, 96, 0};
    }
    const Ray ray({0.1f, 0.1f, -10.f}, {0, 0, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaycastNearestWidget)->Arg(50)->Arg(200)->Arg(800);

// The menu strip: cards on springs to their slots, stepped once per fixed step.
void BM_StripFixedStep(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& card = SceneObject::Create("Card");
        card.GetTransform().SetPosition({static_cast<float>(i) + 0.5f, 0.3f, 0});
        card.AddComponent<Rigidbody2D>().SetLinearDamping(1.f);
        SpringJoint2D& spring = card.AddComponent<SpringJoint2D>();
        spring.ConnectedAnchor = {static_cast<float>(i), 0};
        spring.Frequency = 3.f;
        spring.DampingRatio = 0.8f;
    }
    for (auto _ : state)
        engine.Step(0.02);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StripFixedStep)->Arg(10)->Arg(50);

} // namespace
