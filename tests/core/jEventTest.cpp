/*
 * Checks how long an event keeps calling its handlers. Subscribing returns an object that owns the
 * subscription, and resetting, overwriting or destroying it ends the calls. The tests end
 * subscriptions between raises, during a raise and after the event itself is gone.
 */
#include "core/jEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Calls = std::vector<std::string>;
}

TEST(jEventTest, CallsSubscribersInOrderAndStopsCallingAnEndedSubscription)
{
    jEvent<int32_t> event;
    Calls calls;
    auto first = event.subscribe([&](int32_t v) { calls.push_back("a" + std::to_string(v)); });
    auto second = event.subscribe([&](int32_t v) { calls.push_back("b" + std::to_string(v)); });
    auto third = event.subscribe([&](int32_t v) { calls.push_back("c" + std::to_string(v)); });

    event.raise(2);
    EXPECT_EQ(calls, (Calls{"a2", "b2", "c2"}));

    calls.clear();
    second.reset();
    event.raise(3);
    EXPECT_EQ(calls, (Calls{"a3", "c3"}));
    EXPECT_EQ(event.subscriberCount(), 2u);
}

TEST(jEventTest, ASubscriptionEndsWhenItsOwnerGoesAndAMovedOneKeepsCalling)
{
    jEvent<> event;
    int calls = 0;
    jEvent<>::Subscription kept;
    {
        auto scoped = event.subscribe([&] { ++calls; });
        event.raise();
        // Ownership moves to the outer variable, so the end of the scope destroys an empty object
        // and the second raise still counts.
        kept = std::move(scoped);
    }
    event.raise();
    EXPECT_EQ(calls, 2);
    // Assigning an empty subscription ends the one held before.
    kept = {};
    event.raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(jEventTest, AHandlerMayEndItsOwnOrALaterSubscriptionWhileTheEventRuns)
{
    jEvent<int32_t> event;
    Calls calls;
    jEvent<int32_t>::Subscription self;
    jEvent<int32_t>::Subscription later;
    // The handler ends its own subscription while it is running, and the later one before its
    // turn. The first raise therefore records a single "self", and the second reaches nobody.
    self = event.subscribe([&](int32_t) {
        calls.push_back("self");
        self.reset();
        later.reset();
    });
    later = event.subscribe([&](int32_t) { calls.push_back("later"); });

    event.raise(4);
    event.raise(5);
    EXPECT_EQ(calls, (Calls{"self"}));
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(jEventTest, ASubscriptionOutlivingItsEventIsSafeToEnd)
{
    // Held by pointer so that the event can be destroyed while the subscription lives on.
    auto event = std::make_unique<jEvent<int32_t>>();
    auto subscription = event->subscribe([](int32_t) {});
    EXPECT_TRUE(subscription.isActive());
    event.reset();
    EXPECT_FALSE(subscription.isActive());
    subscription.reset();
}
