/*
 * Holds a component's own switches and passes the work on: a changed enabled flag goes to
 * Lifecycle, which decides on the hooks, and routines go to the current engine, started and
 * stopped under this component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Before the component has an owner only the flag changes; no hook runs.
    if (_owner)
        Lifecycle::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The _destroying test matters when a component is destroyed alone: its object is still active
    // while OnDisable and OnDestroy run, and a routine started there would come after its routines
    // were stopped or outlive the component.
    if (!_owner || !_owner->ActiveInHierarchy() || _destroying) {
        Log::Error("Routine couldn`t be started because '" + (_owner ? _owner->Path() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

std::string Component::TypeName() const {
    if (const TypeInfo* type = TypeRegistry::Global().TypeOf(*this))
        return type->Name();
    return TypeRegistry::ClassNameOf(typeid(*this));
}

// The enabled flag is written by scene files as "enabled"; the rest is lifecycle state.
void Component::Reflect(TypeBuilder<Component>& type) {
    type.NotReflected("_owner")
        .NotReflected("_enabled")
        .NotReflected("_awoken")
        .NotReflected("_started")
        .NotReflected("_enableCalled")
        .NotReflected("_destroying");
}

} // namespace engine
