#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

// The ordered, owned children of a scene object, or the roots of a scene. Each object keeps its own place in the
// list, so finding it costs nothing; appending and taking out at either end are O(1) (amortized), so moving or
// tearing down many siblings in order stays linear. Taking one out of the middle moves the later siblings.
// Main thread only.
class ChildList {
public:
    ChildList() = default;
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t Size() const { return _items.size() - _front; }
    bool Empty() const { return Size() == 0; }
    // Throws std::out_of_range past the end.
    SceneObject& At(std::size_t index) const;
    std::size_t IndexOf(const SceneObject& object) const;

    void PushBack(std::unique_ptr<SceneObject> object);
    // Removes `object`, which must be in this list, keeping the order of the others.
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    // Moves `object` to `index` (clamped to the end).
    void Move(SceneObject& object, std::size_t index);

    auto begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_front); }
    auto end() const { return _items.end(); }

private:
    void Renumber(std::size_t from);

    // Slots before _front are empty: taking the first object only moves _front, and the empty prefix is dropped
    // once it outgrows the rest.
    std::vector<std::unique_ptr<SceneObject>> _items;
    std::size_t _front = 0;
};

} // namespace engine
