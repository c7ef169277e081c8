/*
 * Issues subscription ids and implements the handle that removes one callable handler from its
 * event. The handle pairs a weak reference to the event's state with the token, so moving it hands
 * over the duty to remove.
 */
#include "engine/core/Event.h"

#include <atomic>

namespace engine {

std::uint64_t detail::NextSubscriptionId() {
    // Starts at 1 because id 0 means null.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

ScopedSubscription::ScopedSubscription(std::weak_ptr<detail::EventState> event, Subscription subscription)
    : _event(std::move(event)), _subscription(subscription) {}

ScopedSubscription::ScopedSubscription(ScopedSubscription&& other) noexcept
    : _event(std::move(other._event)), _subscription(std::exchange(other._subscription, {})) {}

ScopedSubscription& ScopedSubscription::operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
        // Removes the handler held so far, which would otherwise stay subscribed.
        Reset();
        _event = std::move(other._event);
        _subscription = std::exchange(other._subscription, {});
    }
    return *this;
}

void ScopedSubscription::Reset() {
    if (const auto event = _event.lock())
        event->Remove(_subscription);
    _event.reset();
    _subscription = {};
}

} // namespace engine
