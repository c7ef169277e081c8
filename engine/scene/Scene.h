#pragma once

#include "engine/scene/ChildList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A list of root objects. The live scene is updated and drawn; a non-live scene (the prefab store) only holds
// templates: its objects are never active in the hierarchy, so they get no hooks and never run. Destroying a
// scene destroys its objects (with OnDisable/OnDestroy for the live one). Main thread only.
class Scene {
public:
    Scene(std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLive() const { return _live; }

    std::size_t RootCount() const { return _roots.Size(); }
    SceneObject& Root(std::size_t index) const { return _roots.At(index); }
    // Finds an object by a path of names from a root ("Root/Board/Sheet"), inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // Destroys every root now.
    void Clear();

private:
    friend class SceneObject;

    std::string _name;
    bool _live;
    ChildList _roots;
};

} // namespace engine
