#pragma once

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/reflection/ReflectionTestTypes.h"

#include <gtest/gtest.h>

namespace engine::testing {

// An engine and a global registry holding the engine's and the test types, reset after each test.
class ReflectionFixture : public ::testing::Test {
protected:
    ReflectionFixture() {
        TypeRegistry::Global().Clear();
        RegisterEngineTypes(TypeRegistry::Global());
        RegisterTestTypes(TypeRegistry::Global());
        HookRecorder::Lines.clear();
    }
    ~ReflectionFixture() override {
        engine.LiveScene().Clear();
        engine.PrefabStore().Clear();
        TypeRegistry::Global().Clear();
    }

    TypeRegistry& registry = TypeRegistry::Global();
    Engine engine;
};

} // namespace engine::testing
