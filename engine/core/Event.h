#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names one callable handler of one event; the default value names none.
struct Subscription {
    std::uint64_t Id = 0;

    bool IsNull() const { return Id == 0; }
    friend bool operator==(Subscription, Subscription) = default;
};

namespace detail {

template <class Base, class Derived>
concept BaseOf = std::is_base_of_v<Base, Derived>;

// Unique across all events, so a token given to the wrong event removes nothing there.
std::uint64_t NextSubscriptionId();

class EventState {
public:
    virtual ~EventState() = default;
    virtual void Remove(Subscription subscription) = 0;
};

} // namespace detail

// Removes its callable handler when destroyed or reset. Holds the event's state weakly, so it may outlive the
// event (then it does nothing). Move-only; main thread, like the event.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::EventState> event, Subscription subscription);
    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept;
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept;
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    void Reset();
    Subscription Get() const { return _subscription; }

private:
    std::weak_ptr<detail::EventState> _event;
    Subscription _subscription;
};

// An ordered list of handlers with the semantics of a managed multicast delegate.
//  - A member handler is identified by (target, method): adding it twice keeps two entries, removing takes the
//    last matching entry and ignores a pair that is not there. When the target is an engine Object the handler
//    follows its ObjectId: once the object is destroyed the handler is skipped and dropped, never called.
//    Other targets must outlive their handler or remove it.
//  - A callable handler is identified by the Subscription that Add returns.
//  - Raise calls the list as it was when the raise began: handlers added meanwhile wait for the next raise,
//    handlers removed meanwhile are still called (unless their Object died). A handler's exception leaves Raise
//    and skips the handlers after it. Raising does not allocate; adding and removing copy the list.
// Main thread only. Handlers may add, remove, raise again, or destroy the event itself.
template <class... Args>
class Event {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "the first handler would move from an rvalue argument that the others then get");

public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Throws std::invalid_argument for a null target.
    template <class T, detail::BaseOf<T> C>
    void Add(T* target, void (C::*method)(Args...)) {
        AddMember<C>(target, method);
    }
    template <class T, detail::BaseOf<T> C>
    void Add(T* target, void (C::*method)(Args...) const) {
        AddMember<C>(target, method);
    }
    template <class T, detail::BaseOf<T> C>
    void Remove(T* target, void (C::*method)(Args...)) {
        RemoveMember<C>(target, method);
    }
    template <class T, detail::BaseOf<T> C>
    void Remove(T* target, void (C::*method)(Args...) const) {
        RemoveMember<C>(target, method);
    }

    // An empty function adds nothing and returns a null Subscription, as combining with a null delegate does.
    Subscription Add(Function function) {
        if (!function)
            return {};
        const Subscription token{detail::NextSubscriptionId()};
        Handler handler{&CallFunction};
        handler.Token = token;
        handler.Callable = std::move(function);
        State().Rewrite(nullptr, &handler);
        return token;
    }
    void Remove(Subscription subscription) {
        if (_state && !subscription.IsNull())
            _state->Remove(subscription);
    }
    [[nodiscard]] ScopedSubscription AddScoped(Function function) {
        const Subscription subscription = Add(std::move(function));
        return subscription.IsNull() ? ScopedSubscription() : ScopedSubscription(_state, subscription);
    }

    void Raise(Args... args) {
        RaiseEach([](ObjectId, auto& call) { call(); }, args...);
    }
    // As Raise, with every handler called as `boundary(target, call)`: `target` is the id of the Object a member
    // handler was added on (null for callable handlers) and `call()` runs the handler. The engine raises its frame
    // phases so, catching what a handler throws so that the handlers after it still run.
    template <class Boundary>
    void RaiseThrough(Boundary&& boundary, Args... args) {
        RaiseEach(boundary, args...);
    }

    // Handlers whose Object target has been destroyed are not counted.
    std::size_t Count() const {
        if (!_state || !_state->Handlers)
            return 0;
        std::size_t count = 0;
        for (const Handler& handler : *_state->Handlers)
            count += handler.IsAlive() ? 1 : 0;
        return count;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (_state)
            _state->Handlers.reset();
    }

private:
    struct Handler;
    using List = std::vector<Handler>;
    using Invoker = void (*)(const Handler&, std::add_lvalue_reference_t<Args>...);
    // Every member function pointer is two words with this compiler, whatever the class.
    using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;

    struct Handler {
        Invoker Invoke = nullptr;
        void* Target = nullptr;
        MethodBytes Method{};
        ObjectId Tracked;
        Subscription Token;
        Function Callable;

        bool IsAlive() const { return Tracked.IsNull() || ObjectTable::Find(Tracked) != nullptr; }
    };

    struct StateImpl final : detail::EventState {
        std::shared_ptr<const List> Handlers;

        // Installs a copy of the live handlers less `removed` and plus `added`. Raises under way keep the list
        // they started with.
        void Rewrite(const Handler* removed = nullptr, Handler* added = nullptr) {
            auto next = std::make_shared<List>();
            if (Handlers) {
                next->reserve(Handlers->size() + 1);
                for (const Handler& handler : *Handlers)
                    if (&handler != removed && handler.IsAlive())
                        next->push_back(handler);
            }
            if (added)
                next->push_back(std::move(*added));
            Handlers = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
        }
        template <class Match>
        void RemoveLast(Match&& match) {
            if (!Handlers)
                return;
            const List& list = *Handlers;
            for (std::size_t i = list.size(); i-- > 0;)
                if (list[i].IsAlive() && match(list[i]))
                    return Rewrite(&list[i]);
        }
        void Remove(Subscription subscription) override {
            RemoveLast([subscription](const Handler& handler) { return handler.Token == subscription; });
        }
    };

    template <class Boundary>
    void RaiseEach(Boundary&& boundary, std::add_lvalue_reference_t<Args>... args) {
        if (!_state)
            return;
        // Local owners of the state and the snapshot: a handler may destroy this event, or change its list.
        const std::shared_ptr<StateImpl> state = _state;
        const std::shared_ptr<const List> handlers = state->Handlers;
        if (!handlers)
            return;
        bool sawDead = false;
        for (const Handler& handler : *handlers) {
            if (!handler.IsAlive()) {
                sawDead = true;
                continue;
            }
            auto call = [&] { handler.Invoke(handler, args...); };
            boundary(handler.Tracked, call);
        }
        if (sawDead)
            state->Rewrite();
    }

    StateImpl& State() {
        if (!_state)
            _state = std::make_shared<StateImpl>();
        return *_state;
    }

    template <class Method>
    static MethodBytes BytesOf(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodBytes));
        MethodBytes bytes;
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return bytes;
    }
    template <class Method>
    static Method MethodOf(const Handler& handler) {
        Method method;
        std::memcpy(&method, handler.Method.data(), sizeof(Method));
        return method;
    }

    template <class C, class Method>
    static void CallMember(const Handler& handler, std::add_lvalue_reference_t<Args>... args) {
        (static_cast<C*>(handler.Target)->*MethodOf<Method>(handler))(args...);
    }
    static void CallFunction(const Handler& handler, std::add_lvalue_reference_t<Args>... args) {
        handler.Callable(args...);
    }

    template <class T>
    static ObjectId TrackedId(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target->Id();
        else if constexpr (std::is_polymorphic_v<T>) {
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Id() : ObjectId{};
        } else
            return {};
    }

    // The target is kept as the method's class, so Add through a derived pointer and Remove through a base
    // pointer to the same object name the same handler.
    template <class C, class T, class Method>
    void AddMember(T* target, Method method) {
        if (target == nullptr)
            throw std::invalid_argument("Event: a member handler needs a target");
        Handler handler{&CallMember<C, Method>};
        handler.Target = static_cast<C*>(target);
        handler.Method = BytesOf(method);
        handler.Tracked = TrackedId(target);
        State().Rewrite(nullptr, &handler);
    }
    template <class C, class T, class Method>
    void RemoveMember(T* target, Method method) {
        if (!_state || target == nullptr)
            return;
        void* const key = static_cast<C*>(target);
        _state->RemoveLast([key, method](const Handler& handler) {
            return handler.Invoke == &CallMember<C, Method> && handler.Target == key &&
                   MethodOf<Method>(handler) == method;
        });
    }

    std::shared_ptr<StateImpl> _state;
};

} // namespace engine
