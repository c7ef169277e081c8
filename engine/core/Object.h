#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Identity of a live engine object. The generation changes when a slot is reused, so an id of a destroyed
// object never names its successor; a slot whose generation would wrap is never used again.
struct ObjectId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    bool IsNull() const { return Index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a Ref<T> may point to: scene objects, components and assets. Registers itself in the
// object table on construction and leaves it on destruction. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

private:
    ObjectId _id;
};

// The table behind Ref<T>: id -> live object. Lookups of a stale or null id return nullptr.
class ObjectTable {
public:
    static Object* Find(ObjectId id);
    static std::size_t LiveCount();
    // Every live object, in slot order; for reports.
    static std::vector<Object*> LiveObjects();
    // Tests only: lets the free slot of the destroyed `id` start its next object at `generation`, as if it had
    // been reused that often.
    static void AgeFreeSlotForTesting(ObjectId id, std::uint32_t generation);

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

} // namespace engine
