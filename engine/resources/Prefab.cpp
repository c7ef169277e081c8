/*
 * Ties the template's life to the asset: destroying the prefab destroys it.
 */
#include "engine/resources/Prefab.h"

#include "engine/scene/Lifecycle.h"

namespace engine {

Prefab::~Prefab() {
    DestroyImmediate(_root.Get());
}

} // namespace engine
