#pragma once

namespace engine {

class SceneObject;

// Makes the children of one object when they are first needed instead of when the object is made: the scene
// loader uses it for entries marked "deferred", so content that is not shown yet costs neither time nor assets.
// SceneObject runs it once, before the object is first active in the hierarchy or first copied; the object is
// still inactive then, so what the builder attaches wakes afterwards, parent first. Main thread only.
class DeferredChildren {
public:
    virtual ~DeferredChildren() = default;
    // Attaches the children to `owner` (as its first children) and sets what refers to them. Reports its own
    // failures; it must not throw.
    virtual void Build(SceneObject& owner) = 0;
};

} // namespace engine
