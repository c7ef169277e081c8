/*
 * Checks Event, which keeps an ordered list of handlers and calls them with the arguments given to
 * Raise. A handler is either a target with a member function, removed by naming the same pair, or
 * a callable, removed by its token or by the ScopedSubscription that holds it. Several tests
 * change the list, the subscribers or the event itself from inside a running raise, where removed
 * handlers still get called but destroyed subscribers do not.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Deriving from Object lets the event notice that a listener has died. The log is held by
// reference and belongs to the test, so its entries stay readable after the listener is destroyed.
struct Listener : Object {
    Listener(std::string name, Calls& calls) : Name(std::move(name)), Log(calls) {}

    void OnA(int value) { Record("A", value); }
    void OnB(int value) { Record("B", value); }

    // Then runs last and may destroy this listener, so nothing of it is touched afterwards.
    void Record(const char* method, int value) {
        Log.push_back(Name + "." + method + std::to_string(value));
        // The callable is moved out first, so it no longer lives in the listener it may destroy,
        // and a second call finds Then empty.
        if (Then)
            std::exchange(Then, {})();
    }

    std::string Name;
    Calls& Log;
    std::function<void()> Then;
};

TEST(Event, MemberHandlersAreAddedAndRemovedByTargetAndMethod) {
    enum class Op { Add, Remove };
    struct Step {
        Op Do;
        int Target;
        void (Listener::*Method)(int);
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        Calls Expected;
    };
    constexpr auto A = &Listener::OnA;
    constexpr auto B = &Listener::OnB;
    // Expected shows list order. When the last match is removed, A, B, A becomes A, B; dropping
    // the first A instead would leave B, A.
    const Case cases[] = {
        {"adding twice keeps two entries", {{Op::Add, 0, A}, {Op::Add, 0, A}}, {"x.A1", "x.A1"}},
        {"remove takes the last match",
         {{Op::Add, 0, A}, {Op::Add, 0, B}, {Op::Add, 0, A}, {Op::Remove, 0, A}},
         {"x.A1", "x.B1"}},
        {"one duplicate goes per remove", {{Op::Add, 0, A}, {Op::Add, 0, A}, {Op::Remove, 0, A}}, {"x.A1"}},
        {"a pair that is not there is ignored", {{Op::Add, 0, A}, {Op::Remove, 1, A}, {Op::Remove, 0, B}}, {"x.A1"}},
        {"remove first, then add keeps one",
         {{Op::Remove, 0, A}, {Op::Add, 0, A}, {Op::Remove, 0, A}, {Op::Add, 0, A}},
         {"x.A1"}},
        {"order survives removal",
         {{Op::Add, 1, A}, {Op::Add, 0, B}, {Op::Add, 1, B}, {Op::Remove, 1, A}},
         {"x.B1", "y.B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Calls calls;
        Listener listeners[] = {{"x", calls}, {"y", calls}};
        Event<int> event;
        for (const Step& step : c.Steps) {
            if (step.Do == Op::Add)
                event.Add(&listeners[step.Target], step.Method);
            else
                event.Remove(&listeners[step.Target], step.Method);
        }
        event.Raise(1);
        EXPECT_EQ(calls, c.Expected);
        EXPECT_EQ(event.Count(), c.Expected.size());
    }
}

struct Counter {
    int Hits = 0;
    void Hit() { ++Hits; }
    void Look() const { ++Looks; }
    mutable int Looks = 0;
};
// Sits before Counter in Derived, so the Counter part starts at another address than the whole
// object. Handlers must therefore be matched on the converted pointer, not on the address the
// caller passed.
struct Padding {
    int Unused = 0;
};
struct Derived : Padding, Counter {};

TEST(Event, ATargetIsTheSameWhateverPointerTypeNamesIt) {
    Derived derived;
    Event<> event;
    event.Add(&derived, &Counter::Hit);
    event.Add(&derived, &Counter::Look);
    event.Raise();
    EXPECT_EQ(derived.Hits, 1);
    EXPECT_EQ(derived.Looks, 1);

    event.Remove(static_cast<Counter*>(&derived), &Counter::Hit);
    event.Remove(&derived, &Counter::Look);
    EXPECT_TRUE(event.Empty());
    EXPECT_THROW(event.Add(static_cast<Counter*>(nullptr), &Counter::Hit), std::invalid_argument);
}

TEST(Event, CallableHandlersAreRemovedByTheirToken) {
    Calls calls;
    Event<int> event;
    Event<int> other;
    const Subscription a = event.Add([&](int) { calls.push_back("a"); });
    const Subscription b = event.Add([&](int) { calls.push_back("b"); });
    const Subscription foreign = other.Add([&](int) { calls.push_back("foreign"); });
    EXPECT_NE(a, b);

    // Only the first of these takes anything away: a spent token, one from another event and a
    // null one are ignored. An empty function is not added and yields a null token.
    event.Remove(a);
    event.Remove(a);
    event.Remove(foreign);
    event.Remove(Subscription{});
    EXPECT_TRUE(event.Add(Event<int>::Function{}).IsNull());
    event.Raise(1);
    other.Raise(1);
    EXPECT_EQ(calls, (Calls{"b", "foreign"}));
}

TEST(Event, HandlersShareReferenceArguments) {
    Event<const std::string&, int&> event;
    event.Add([](const std::string& text, int& total) { total += static_cast<int>(text.size()); });
    event.Add([](const std::string&, int& total) { total *= 10; });
    // Both handlers work on the same int in the order added: (1 + 4) * 10 is 50, while the reverse
    // order would give 14.
    int total = 1;
    event.Raise("four", total);
    EXPECT_EQ(total, 50);
}

TEST(Event, ARaiseCallsTheListAsItWasWhenItBegan) {
    Calls calls;
    Listener member("x", calls);
    Event<int> event;
    Subscription second;
    // The running raise works through the list it started with, so both removed handlers still run
    // once and the added one waits for the next raise. That second raise adds another late
    // handler, again not called yet.
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(&member, &Listener::OnA);
        event.Remove(second);
        event.Add([&](int) { calls.push_back("late"); });
    });
    event.Add(&member, &Listener::OnA);
    second = event.Add([&](int) { calls.push_back("second"); });

    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"first", "x.A1", "second"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"first", "late"}));

    calls.clear();
    event.Add([&](int) { event.Clear(); });
    event.Add([&](int) { calls.push_back("after clear"); });
    event.Raise(3);
    EXPECT_EQ(calls.back(), "after clear");
    EXPECT_TRUE(event.Empty());
}

TEST(Event, ADestroyedSubscriberIsNeverCalled) {
    Calls calls;
    auto self = std::make_unique<Listener>("x", calls);
    auto next = std::make_unique<Listener>("y", calls);
    Event<int> event;
    event.Add(self.get(), &Listener::OnA);
    event.Add(next.get(), &Listener::OnA);
    event.Add([&](int) { calls.push_back("after"); });
    // Runs inside self's own OnA and destroys both listeners. The raise must then skip y, although
    // it was subscribed when the raise began, and drop both dead entries, leaving one.
    self->Then = [&] {
        self.reset();
        next.reset();
    };

    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"x.A1", "after"}));
    EXPECT_EQ(event.Count(), 1u);

    // Destroyed outside a raise, and its slot and likely its memory reused by a newcomer.
    auto gone = std::make_unique<Listener>("gone", calls);
    event.Add(gone.get(), &Listener::OnB);
    gone.reset();
    auto newcomer = std::make_unique<Listener>("newcomer", calls);
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"after"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
    Calls calls;
    auto event = std::make_unique<Event<>>();
    // A dead subscriber makes the raise tidy the list after the event is gone.
    struct Gone : Object {
        void Hit() {}
    };
    auto gone = std::make_unique<Gone>();
    event->Add(gone.get(), &Gone::Hit);
    // The first handler destroys the event that owns it and then still uses its captured calls, so
    // the handlers have to stay alive until the raise ends.
    event->Add([&] {
        event.reset();
        calls.push_back("first");
    });
    event->Add([&] { calls.push_back("second"); });
    gone.reset();
    event->Raise();
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    EXPECT_EQ(event, nullptr);
}

TEST(Event, ScopedSubscriptionRemovesItsHandlerAndMayOutliveTheEvent) {
    int calls = 0;
    ScopedSubscription survivor;
    {
        Event<> event;
        {
            ScopedSubscription scoped = event.AddScoped([&] { ++calls; });
            EXPECT_EQ(event.Count(), 1u);
        }
        EXPECT_TRUE(event.Empty());

        ScopedSubscription first = event.AddScoped([&] { ++calls; });
        // Moving hands over the handler, so resetting the emptied source removes nothing.
        // Assigning a new subscription to moved drops the handler it held: the raise adds 10, not
        // 11.
        ScopedSubscription moved = std::move(first);
        first.Reset();
        EXPECT_EQ(event.Count(), 1u);
        moved = event.AddScoped([&] { calls += 10; });
        event.Raise();
        EXPECT_EQ(calls, 10);
        EXPECT_EQ(event.Count(), 1u);

        survivor = std::move(moved);
    }
    // The event died with the inner block; resetting must not reach into it and still leaves a
    // null token.
    survivor.Reset();
    EXPECT_TRUE(survivor.Get().IsNull());
}

TEST(Event, RaisingWithNoHandlersDoesNothing) {
    Event<int> never;
    Event<int> emptied;
    Event<int> cleared;
    int calls = 0;
    const Subscription token = emptied.Add([&](int) { ++calls; });
    emptied.Remove(token);
    cleared.Add([&](int) { ++calls; });
    cleared.Clear();
    for (Event<int>* event : {&never, &emptied, &cleared}) {
        event->Raise(1);
        event->Remove(token);
        EXPECT_TRUE(event->Empty());
        EXPECT_EQ(event->Count(), 0u);
    }
    EXPECT_EQ(calls, 0);
}

TEST(Event, AHandlersExceptionLeavesRaiseAndSkipsTheRest) {
    Calls calls;
    Event<> event;
    event.Add([] { throw std::runtime_error("boom"); });
    event.Add([&] { calls.push_back("after"); });
    // The exception reaches the caller and ends the raise, but both handlers stay subscribed.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.Count(), 2u);
}

} // namespace
} // namespace engine
