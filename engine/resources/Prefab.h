#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace engine {

// A prefab file loaded as an asset: its one root object, kept as a template in the engine's prefab store, where
// it never runs. Scenes name it by resource path (`Ref<Prefab>` fields); code copies it with Instantiate. The
// resource store owns the asset; destroying it destroys the template, which leaves copies alone. Main thread only.
class Prefab : public Object {
public:
    static constexpr std::string_view AssetTypeName = "Prefab";

    explicit Prefab(Ref<SceneObject> root) : _root(root) {}
    ~Prefab() override;

    // The template's root; null once the engine that held the prefab store is gone.
    SceneObject* Root() const { return _root.Get(); }

private:
    Ref<SceneObject> _root;
};

} // namespace engine
