#pragma once

#include "engine/core/Object.h"

namespace engine {

// The components and scene objects whose code is on the stack: a hook or routine running on a component, a
// component or object being added by AddComponent or Instantiate, one being destroyed. Freeing one of them, or an
// object that holds one, would pull the storage from under that code, so a DestroyImmediate of such a target waits
// here and is carried out once the last busy object inside it is done. Main thread only.
class BusyObjects {
public:
    // What becomes of a destroy that waited for a scope when the scope ends: carried out at once, or (for what
    // AddComponent and Instantiate hand back) left to the end of the frame, so their returned reference holds.
    enum class Release { Now, EndOfFrame };

    class Scope {
    public:
        explicit Scope(Object& object, Release release = Release::Now);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // True, with the target queued, when destroying `target` now would free a busy object.
    static bool Postpone(Object& target);
};

} // namespace engine
