#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/serialization/AssetResolver.h"
#include "engine/serialization/SceneSource.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

struct SceneLoadResult {
    // The file's root objects, in file order; empty on failure.
    std::vector<Ref<SceneObject>> Roots;
    // One message naming the file, the JSON path and the reason; empty on success.
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// Reads scene and prefab files (docs/scene-files.md) into scene objects through the type registry. Loading is
// two-pass: everything is built in a staging scene that is never live, references are resolved, and only then
// are the roots moved to their target, which runs Awake/OnEnable there; so order in the file does not matter.
// Any error fails the whole load with one message (also logged) and leaves nothing behind: no objects, no hooks.
// The loader keeps the prefab templates it loaded (LoadPrefab) in the engine's prefab store and remembers them by
// path while it lives. Main thread only.
class SceneLoader {
public:
    // The deepest object tree a file may build, counting a prefab's objects from where it is included: loading
    // recurses once per level, and so do activation and destruction, so deeper files are refused.
    static constexpr std::size_t MaxObjectDepth = 256;

    // `source` and `assets` (null: files may name no asset) must outlive the loader.
    explicit SceneLoader(SceneSource& source, AssetResolver* assets = nullptr,
                         const TypeRegistry& registry = TypeRegistry::Global());

    // Loads the file at resource path `path` and adds its roots to `scene` (live: they wake up).
    SceneLoadResult LoadInto(std::string_view path, Scene& scene);
    // Loads the file and puts its roots under `parent`, keeping their local transforms.
    SceneLoadResult LoadUnder(std::string_view path, SceneObject& parent);
    // The template of a one-root prefab file, loaded into the prefab store on first use.
    SceneLoadResult LoadPrefab(std::string_view path);
    // Loads text that `name` names in messages (tests, tools, fuzzing); prefabs it includes come from the source.
    SceneLoadResult LoadText(std::string_view name, std::string_view text, Scene& scene);

private:
    SceneLoadResult Load(std::string_view path, const std::string* text, Scene* scene, SceneObject* parent);

    SceneSource& _source;
    AssetResolver* _assets;
    const TypeRegistry& _registry;
    std::unordered_map<std::string, Ref<SceneObject>> _prefabs;
};

} // namespace engine
