/*
 * Keeps owned siblings in one vector whose first _front slots may be empty, and stores in each
 * object its raw slot there, so its index is that slot minus _front. Whatever shifts elements must
 * renumber from the first shifted slot, or IndexOf and Take would reach the wrong object.
 */
#include "engine/scene/ChildList.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

ChildList::~ChildList() = default;

SceneObject& ChildList::At(std::size_t index) const {
    if (index >= Size())
        throw std::out_of_range("ChildList: index " + std::to_string(index) + " of " + std::to_string(Size()));
    return *_items[_front + index];
}

std::size_t ChildList::IndexOf(const SceneObject& object) const {
    return object._slot - _front;
}

void ChildList::PushBack(std::unique_ptr<SceneObject> object) {
    object->_slot = _items.size();
    _items.push_back(std::move(object));
}

std::unique_ptr<SceneObject> ChildList::Take(SceneObject& object) {
    const std::size_t slot = object._slot;
    std::unique_ptr<SceneObject> taken = std::move(_items[slot]);
    if (slot + 1 == _items.size()) {
        _items.pop_back();
    } else if (slot == _front) {
        ++_front;
    } else {
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(slot));
        Renumber(slot);
    }
    if (Empty()) {
        _items.clear();
        _front = 0;
    } else if (_front > Size()) {
        // With ten children taken from the front, the sixth take leaves _front at 6 over a Size of
        // 4, so the prefix goes and the four are renumbered from 0.
        _items.erase(_items.begin(), begin());
        _front = 0;
        Renumber(0);
    }
    return taken;
}

void ChildList::Move(SceneObject& object, std::size_t index) {
    std::unique_ptr<SceneObject> moved = Take(object);
    // Worked out after Take, which may have reset _front. The index counts without the object:
    // moving A to 1 in A, B, C gives B, A, C.
    const std::size_t slot = _front + std::min(index, Size());
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(slot), std::move(moved));
    Renumber(slot);
}

void ChildList::Renumber(std::size_t from) {
    for (std::size_t slot = from; slot < _items.size(); ++slot)
        _items[slot]->_slot = slot;
}

} // namespace engine
