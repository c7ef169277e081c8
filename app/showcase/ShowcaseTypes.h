#pragma once

namespace engine {
class TypeRegistry;
}

namespace gridgami::showcase {

// The start-up list of the showcase's components. They exist for the hand-run and scripted showcase scenes and
// are linked into the game executable and the host, never into the game or framework libraries.
void RegisterShowcaseTypes(engine::TypeRegistry& registry);

} // namespace gridgami::showcase
