/*
 * Checks the signal bus: declaring, subscribing, firing and ending subscriptions. A signal is
 * identified by its type and must be declared on a bus or one of its ancestors before it is used;
 * subscribe and fire both go to the bus that declared it. A subscription lives as long as its
 * handle, or as long as the bus when made with Bind. The last tests change subscriptions, or
 * destroy the bus, from inside a running handler.
 */
#include "platform/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SignalBus;
using Engine::SignalError;
using Engine::SignalSubscription;

struct Scored {
    int points = 0;
};
struct Undeclared {};

// Turns a SignalError into its text so that a test can compare it; other exceptions pass through
// and fail the test.
template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const SignalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SignalBus, HandlersRunInSubscriptionOrderWithThePayload) {
    SignalBus bus;
    bus.DeclareSignal<Scored>();
    std::vector<std::string> seen;
    auto a = bus.Subscribe<Scored>([&](const Scored& s) { seen.push_back("a" + std::to_string(s.points)); });
    auto b = bus.Subscribe<Scored>([&] { seen.push_back("b"); });
    bus.Fire(Scored{3});
    // Without an argument the signal is default-constructed, so points is 0 and the handler
    // records a0.
    bus.Fire<Scored>();
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b", "a0", "b"}));
}

TEST(SignalBus, UndeclaredOrTwiceDeclaredSignalsAreErrorsNamingTheSignal) {
    SignalBus bus;
    EXPECT_EQ(ErrorOf([&] { bus.Fire<Undeclared>(); }), "Fired undeclared signal '(anonymous namespace)::Undeclared'");
    EXPECT_NE(ErrorOf([&] { (void)bus.Subscribe<Undeclared>([] {}); }).find("undeclared signal"), std::string::npos);
    bus.DeclareSignal<Scored>();
    EXPECT_NE(ErrorOf([&] { bus.DeclareSignal<Scored>(); }).find("already declared"), std::string::npos);
}

TEST(SignalBus, AncestorSignalsAreFiredOnTheAncestorBus) {
    auto project = std::make_shared<SignalBus>();
    project->DeclareSignal<Scored>();
    SignalBus alpha(project);
    SignalBus beta(project);
    alpha.DeclareSignal<Undeclared>();

    int onProject = 0, onAlpha = 0;
    auto p = project->Subscribe<Scored>([&] { ++onProject; });
    auto a = alpha.Subscribe<Scored>([&] { ++onAlpha; });  // lands on the project bus
    // Fired on beta, yet handled by a subscription made through alpha, because both buses pass
    // Scored up to the project bus.
    beta.Fire<Scored>();
    EXPECT_EQ(onProject, 1);
    EXPECT_EQ(onAlpha, 1);

    // A mode's own signal stays in that mode.
    EXPECT_TRUE(alpha.IsDeclared<Undeclared>());
    EXPECT_FALSE(beta.IsDeclared<Undeclared>());
    EXPECT_NE(ErrorOf([&] { project->Fire<Undeclared>(); }), "no error");
}

TEST(SignalBus, SubscriptionEndsWithItsHandle) {
    auto bus = std::make_unique<SignalBus>();
    bus->DeclareSignal<Scored>();
    int calls = 0;
    SignalSubscription kept;
    {
        auto scoped = bus->Subscribe<Scored>([&] { ++calls; });
        bus->Fire<Scored>();
        // The subscription moves to the outer handle, so leaving this block does not end it and
        // the next fire raises calls to 2.
        kept = std::move(scoped);  // the moved-from handle ends nothing
    }
    bus->Fire<Scored>();
    EXPECT_EQ(calls, 2);
    kept.Reset();
    bus->Fire<Scored>();
    EXPECT_EQ(calls, 2);

    auto outliving = bus->Subscribe<Scored>([&] { ++calls; });
    bus.reset();
    EXPECT_FALSE(outliving);  // the bus is gone; destroying the handle is harmless
}

TEST(SignalBus, UnsubscribeByToken) {
    SignalBus bus;
    bus.DeclareSignal<Scored>();
    int calls = 0;
    auto sub = bus.Subscribe<Scored>([&] { ++calls; });
    bus.Unsubscribe<Scored>(sub.Token());
    bus.Fire<Scored>();
    EXPECT_EQ(calls, 0);
    // The token is already spent: the Try form reports this with false, the plain form by
    // throwing.
    EXPECT_FALSE(bus.TryUnsubscribe<Scored>(sub.Token()));
    EXPECT_NE(ErrorOf([&] { bus.Unsubscribe<Scored>(sub.Token()); }).find("not subscribed"), std::string::npos);
}

TEST(SignalBus, HandlersMayChangeSubscriptionsWhileItFires) {
    SignalBus bus;
    bus.DeclareSignal<Scored>();
    std::vector<std::string> seen;
    SignalSubscription second, late;
    auto first = bus.Subscribe<Scored>([&] {
        seen.push_back("first");
        second.Reset();  // removed before its turn
        // The check keeps the second fire from subscribing again, since assigning a new handle
        // would replace the first one.
        if (!late) late = bus.Subscribe<Scored>([&] { seen.push_back("late"); });
    });
    second = bus.Subscribe<Scored>([&] { seen.push_back("second"); });
    // Shared so that the handler can reach its own handle, which is filled in only after the
    // handler has been created.
    auto self = std::make_shared<SignalSubscription>();
    *self = bus.Subscribe<Scored>([&] {
        seen.push_back("self");
        self->Reset();  // ends itself while running
    });
    bus.Fire<Scored>();
    // The late handler was added during this fire and waits for the next one; the second was
    // removed before its turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"}));
    bus.Fire<Scored>();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self", "first", "late"}));
}

TEST(SignalBus, HandlerMayDestroyTheBus) {
    auto bus = std::make_unique<SignalBus>();
    bus->DeclareSignal<Scored>();
    int after = 0;
    // The fire must survive the loss of its own bus and stop before the next handler.
    bus->Bind<Scored>([&] { bus.reset(); });
    bus->Bind<Scored>([&] { ++after; });  // owned by the destroyed bus: ends with it
    bus->Fire<Scored>();
    EXPECT_EQ(bus, nullptr);
    EXPECT_EQ(after, 0);
}

}  // namespace
