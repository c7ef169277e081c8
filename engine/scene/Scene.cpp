#include "engine/scene/Scene.h"

#include "engine/core/Ref.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}

Scene::~Scene() {
    Clear();
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots)
        if (root->Name() == rootName)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Last root first, over a snapshot: a root whose hooks are running, or that is already being destroyed, goes
// when that is done, and must not keep this loop waiting.
void Scene::Clear() {
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(_roots.Size());
    for (const auto& root : _roots)
        roots.emplace_back(root.get());
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (SceneObject* alive = root->Get())
            Lifecycle::DestroyNow(*alive);
}

} // namespace engine
