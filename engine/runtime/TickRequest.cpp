#include "engine/runtime/TickRequest.h"

namespace engine {
namespace {

// Process-wide rather than per engine: requests are held by components and services that may be made before
// the engine or outlive it, and only one engine runs at a time.
int ActiveRequests = 0;

} // namespace

void TickRequest::Start() {
    if (!_active)
        ++ActiveRequests;
    _active = true;
}

void TickRequest::Stop() {
    if (_active)
        --ActiveRequests;
    _active = false;
}

int TickRequest::ActiveCount() {
    return ActiveRequests;
}

} // namespace engine
