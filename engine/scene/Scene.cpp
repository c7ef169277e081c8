#include "engine/scene/Scene.h"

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

void Scene::Clear() {
    while (!_roots.empty())
        Lifecycle::DestroyNow(*_roots.back());
}

} // namespace engine
