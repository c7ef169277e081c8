#pragma once

#include "engine/core/Event.h"

namespace engine {

class Object;

// The empty arguments of a (sender, arguments) event: clicks, timer ticks, completions, page loads.
struct EventArgs {
    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};

// An event raised with its sender and empty arguments.
using EventHandler = Event<Object*, const EventArgs&>;

} // namespace engine
