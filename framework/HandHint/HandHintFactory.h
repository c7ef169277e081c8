#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/HandHint/HandHintBase.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Makes hints from templates, one per hint type, under its own node. Main thread.
class HandHintFactory : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HandHintFactory>& type);

    std::vector<engine::Ref<HandHintBase>> HintsTemplates;

    // A copy of the first template whose type is exactly T (a subclass does not count), made from the template's
    // moved node: the copy is a child of this object at its origin, scale 1, active. Null, with an error logged,
    // when no template is of that type.
    template <class T>
    T* CreateHint() {
        for (const engine::Ref<HandHintBase>& hint : HintsTemplates) {
            if (const HandHintBase* found = hint.Get(); found && typeid(*found) == typeid(T))
                return static_cast<T*>(CloneMovedNode(*found, typeid(T)));
        }
        engine::Log::Error("HandHintFactory has no template of " + std::string(typeid(T).name()));
        return nullptr;
    }

private:
    // The copy's component of `type` (the one cloned from the template).
    HandHintBase* CloneMovedNode(const HandHintBase& hint, const std::type_info& type);
};

} // namespace BrightloomLib
