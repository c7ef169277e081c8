#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A weak reference to the transform of a scene object: a transform lives exactly as long as its object, so it is
// held through the object's Ref and reads null once the object is destroyed. Main thread only.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* transform) : _object(transform ? &transform->GetSceneObject() : nullptr) {}
    explicit TransformRef(Ref<SceneObject> object) : _object(object) {}

    Transform* Get() const {
        SceneObject* object = _object.Get();
        return object ? &object->GetTransform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const Ref<SceneObject>& Object() const { return _object; }

    friend bool operator==(const TransformRef& a, const TransformRef& b) { return a.Get() == b.Get(); }

private:
    Ref<SceneObject> _object;
};

} // namespace engine
