/*
 * Keeps the table that maps an ObjectId to a live object. Constructing an Object claims a slot and
 * destroying it empties the slot, raises its generation and offers it for reuse. An id resolves
 * only while its generation matches the slot's, so the first object gets {1, 1} and, once it is
 * gone, the next in that slot gets {1, 2}.
 */
#include "engine/core/Object.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* Target = nullptr;
    std::uint32_t Generation = 1;
};

struct Table {
    // Slot 0 stays empty so that a zero index always means null.
    std::vector<Slot> Slots{Slot{}};
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};

// Built on first use, so even an Object with static storage can register, and the table outlives
// it.
Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

Object::Object() : _id(ObjectTable::Register(this)) {}

// Runs after the derived destructors, so the id still resolves while they execute.
Object::~Object() {
    ObjectTable::Unregister(_id);
}

Object* ObjectTable::Find(ObjectId id) {
    auto& table = TheTable();
    if (id.Index == 0 || id.Index >= table.Slots.size())
        return nullptr;
    const Slot& slot = table.Slots[id.Index];
    return slot.Generation == id.Generation ? slot.Target : nullptr;
}

std::size_t ObjectTable::LiveCount() {
    return TheTable().Live;
}

ObjectId ObjectTable::Register(Object* object) {
    auto& table = TheTable();
    std::uint32_t index;
    if (!table.Free.empty()) {
        index = table.Free.back();
        table.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.Slots.size());
        table.Slots.emplace_back();
    }
    // Indexed afresh because growing the vector may have moved the slots.
    table.Slots[index].Target = object;
    ++table.Live;
    return {index, table.Slots[index].Generation};
}

std::vector<Object*> ObjectTable::LiveObjects() {
    std::vector<Object*> live;
    for (const Slot& slot : TheTable().Slots)
        if (slot.Target)
            live.push_back(slot.Target);
    return live;
}

void ObjectTable::AgeFreeSlotForTesting(ObjectId id, std::uint32_t generation) {
    auto& table = TheTable();
    if (id.Index == 0 || id.Index >= table.Slots.size() || table.Slots[id.Index].Target)
        throw std::logic_error("AgeFreeSlotForTesting: not the id of a destroyed object");
    table.Slots[id.Index].Generation = generation;
}

void ObjectTable::Unregister(ObjectId id) {
    auto& table = TheTable();
    Slot& slot = table.Slots[id.Index];
    slot.Target = nullptr;
    --table.Live;
    // Wrapping would hand out the generations of long-gone objects again, and a stale Ref would name a stranger.
    if (slot.Generation == std::numeric_limits<std::uint32_t>::max())
        return;
    // Raised on release, not on reuse, so old ids go stale at once.
    ++slot.Generation;
    table.Free.push_back(id.Index);
}

} // namespace engine
