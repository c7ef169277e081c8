#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

class AssetResolver;
class Scene;
class SceneObject;

// Writes scene trees in the scene-file format (docs/scene-files.md), for tests, bug reports and tools: every
// object with its name, layer, active flag and transform, every component with its enabled flag and all its
// settings. Loading a dump gives an equal tree. References are written as paths from the dumped roots; one to
// an object outside them is written as null, an asset as its resolver path (null without one). Rotations are
// written as Euler angles rounded to 1e-4 degrees, so that a dump of a loaded dump is the same text.
// Main thread only.
class SceneDump {
public:
    static std::string Write(const std::vector<const SceneObject*>& roots, const AssetResolver* assets = nullptr,
                             const TypeRegistry& registry = TypeRegistry::Global());
    static std::string Write(const SceneObject& root, const AssetResolver* assets = nullptr,
                             const TypeRegistry& registry = TypeRegistry::Global());
    static std::string Write(const Scene& scene, const AssetResolver* assets = nullptr,
                             const TypeRegistry& registry = TypeRegistry::Global());
};

} // namespace engine
