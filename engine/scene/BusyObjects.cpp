#include "engine/scene/BusyObjects.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    Object* Target;
    BusyObjects::Release Release;
};

struct State {
    // Busy entries cannot be freed while they are here: every destroy of them or their holders waits.
    std::vector<Entry> Busy;
    std::vector<ObjectId> Waiting;
};

State& TheState() {
    static State state;
    return state;
}

const SceneObject* HolderOf(const Object& object) {
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object))
        return sceneObject;
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return &component->GetSceneObject();
    return nullptr;
}

// Whether freeing `target` frees `busy`: it is the target, or lives on the target object or below it.
bool Frees(const Object& target, const Object& busy) {
    if (&target == &busy)
        return true;
    const auto* object = dynamic_cast<const SceneObject*>(&target);
    const SceneObject* holder = object ? HolderOf(busy) : nullptr;
    return holder && holder->IsChildOf(*object);
}

bool FreesAnyBusy(const Object& target) {
    const auto& busy = TheState().Busy;
    return std::any_of(busy.begin(), busy.end(), [&](const Entry& entry) { return Frees(target, *entry.Target); });
}

} // namespace

BusyObjects::Scope::Scope(Object& object, Release release) {
    TheState().Busy.push_back({&object, release});
}

BusyObjects::Scope::~Scope() {
    State& state = TheState();
    const Entry ending = state.Busy.back();
    state.Busy.pop_back();
    if (state.Waiting.empty())
        return;
    // Decided before any is carried out: carrying one out runs hooks that may end or queue others.
    std::vector<std::pair<ObjectId, Release>> due;
    std::erase_if(state.Waiting, [&](ObjectId id) {
        const Object* target = ObjectTable::Find(id);
        if (!target)
            return true;
        if (FreesAnyBusy(*target))
            return false;
        due.emplace_back(id, Frees(*target, *ending.Target) ? ending.Release : Release::Now);
        return true;
    });
    for (const auto& [id, release] : due) {
        Object* target = ObjectTable::Find(id);
        if (!target)
            continue; // went with an earlier one
        Engine* engine = Engine::TryCurrent();
        if (release == Release::EndOfFrame && engine)
            engine->ScheduleDestroy(*target);
        else
            DestroyImmediate(target);
    }
}

bool BusyObjects::Postpone(Object& target) {
    if (!FreesAnyBusy(target))
        return false;
    auto& waiting = TheState().Waiting;
    if (std::find(waiting.begin(), waiting.end(), target.Id()) == waiting.end())
        waiting.push_back(target.Id());
    return true;
}

} // namespace engine
