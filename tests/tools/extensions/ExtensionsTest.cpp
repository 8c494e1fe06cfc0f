/*
 * Checks the stack, list, vector, number, copy and event helpers at their edges: growth, ties,
 * empty input, bad indexes and handlers that change an event while it is raised. The number test
 * works on a generator shared by the whole process, so it seeds it anew before each exact
 * expectation. The event tests keep every subscription in a variable, because a handler stays
 * subscribed only as long as its handle lives.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/extensions/Event.h"
#include "tools/extensions/Extensions.h"
#include "tools/extensions/NumberExtensions.h"
#include "tools/extensions/ObjectExtension.h"
#include "tools/extensions/SimpleStack.h"
#include "tools/extensions/VectorExtensions.h"
#include "tools/random/FastRandom.h"

namespace Veltro::Tools {
namespace {

TEST(SimpleStack, PushGrowsByDoublingKeepingOrder) {
    SimpleStack<int> s(4);
    for (int i = 1; i <= 5; ++i) s.Push(i);
    // The fifth push finds all 4 slots taken and doubles them.
    EXPECT_EQ(s.Capacity(), 8);
    EXPECT_EQ(std::vector<int>(s.Array.begin(), s.Array.begin() + 5), (std::vector<int>{1, 2, 3, 4, 5}));

    // A wrapped vector counts as full, so the next push doubles 3 slots to 6.
    SimpleStack<int> wrapped(std::vector<int>{7, 8, 9});
    EXPECT_EQ(wrapped.Count, 3);
    wrapped.Push(10);
    EXPECT_EQ(wrapped.Capacity(), 6);
    EXPECT_EQ(wrapped.Peek(), 10);

    // The second argument is the number of slots in use: the top is slot 0, and the values 2 and 3
    // are not part of the stack.
    SimpleStack<int> partial(std::vector<int>{1, 2, 3}, 1);
    EXPECT_EQ(partial.Peek(), 1);
    // Twice 0 is still 0, so growth from no capacity cannot rest on doubling alone.
    SimpleStack<int> none(0);
    none.Push(3);
    EXPECT_EQ(none.Peek(), 3);
}

TEST(SimpleStack, PopAndClearLeaveTheSlots) {
    SimpleStack<int> s(4);
    s.PushUnsafe(1);
    s.PushUnsafe(2);
    s.Pop();
    EXPECT_EQ(s.Count, 1);
    // Removal only lowers Count. The old value stays in its slot, so an element that owns
    // something keeps it until the slot is overwritten.
    EXPECT_EQ(s.Array[1], 2);
    s.Clear();
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.Array[0], 1);
}

TEST(Extensions, MaxByMinByEarliestOnTiesDefaultWhenNone) {
    struct Item {
        float v;
    };
    // b and c tie at 5, and the comparison by address shows which one was picked; f and g do the
    // same for the minimum.
    const Item a{2}, b{5}, c{5}, d{1};
    const std::vector<const Item*> items{&a, &b, &c, &d};
    EXPECT_EQ(Extensions::MaxBy(items, [](const Item* i) { return i->v; }), &b);
    const Item e{3}, f{1}, g{1};
    const std::vector<const Item*> low{&e, &f, &g};
    EXPECT_EQ(Extensions::MinBy(low, [](const Item* i) { return i->v; }), &f);
    EXPECT_EQ(Extensions::MaxBy(std::vector<const Item*>{}, [](const Item* i) { return i->v; }), nullptr);
    EXPECT_EQ(Extensions::MinBy(std::vector<const Item*>{}, [](const Item* i) { return i->v; }), nullptr);
    // A list with items can give null as well: keys of minus infinity never win, so callers cannot
    // take null to mean an empty list.
    EXPECT_EQ(Extensions::MaxBy(items, [](const Item*) { return -std::numeric_limits<float>::infinity(); }), nullptr);
}

TEST(Extensions, RemoveBySwapMovesTheLastIntoTheGap) {
    std::vector<std::string> list{"A", "B", "C", "D"};
    Extensions::RemoveBySwap(list, std::string("B"));
    // D fills the gap left by B, so the order of the remaining items is not kept.
    EXPECT_EQ(list, (std::vector<std::string>{"A", "D", "C"}));
    Extensions::RemoveBySwap(list, [](const std::string& s) { return s == "C"; });
    EXPECT_EQ(list, (std::vector<std::string>{"A", "D"}));
    EXPECT_THROW(Extensions::RemoveBySwap(list, std::string("Z")), std::out_of_range);
    // Two items remain, so index 2 is the first one past the end. The size check after it shows
    // that failed removals take nothing out.
    EXPECT_THROW(Extensions::RemoveByIndexBySwap(list, 2), std::out_of_range);
    EXPECT_EQ(list.size(), 2u);
    std::vector<int> empty;
    EXPECT_THROW(Extensions::RemoveByIndexBySwap(empty, 0), std::out_of_range);
}

TEST(VectorExtensions, RoundingAndConversions) {
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2. Rounding them
    // away from zero would give 1, 2 and -3.
    const Engine::Vector3 r = VectorExtensions::RoundToIntValues({0.5f, 1.5f, -2.5f});
    EXPECT_EQ(r, (Engine::Vector3{0.0f, 2.0f, -2.0f}));
    EXPECT_EQ(VectorExtensions::ToXZVector3({1, 2}), (Engine::Vector3{1, 0, 2}));
    EXPECT_EQ(VectorExtensions::ToXZVector2({1, 2, 3}), (Engine::Vector2{1, 3}));
    EXPECT_EQ(VectorExtensions::WithZeroHeight({1, 2, 3}), (Engine::Vector3{1, 0, 3}));
    // Matrix indexes put y before x, so (3, 7) becomes the pair 7, 3. The three-part form must
    // also carry z through the round trip.
    EXPECT_EQ(VectorIntExtensions::ToMatrixIndexes(Engine::Vector2Int{3, 7}), (std::pair<int, int>{7, 3}));
    EXPECT_EQ(VectorIntExtensions::FromMatrixIndexes(std::pair<int, int>{7, 3}), (Engine::Vector2Int{3, 7}));
    EXPECT_EQ(VectorIntExtensions::FromMatrixIndexes(VectorIntExtensions::ToMatrixIndexes(Engine::Vector3Int{1, 2, 3})),
              (Engine::Vector3Int{1, 2, 3}));
    const float v = VectorExtensions::FromRange({2.0f, 4.0f});
    EXPECT_GE(v, 2.0f);
    EXPECT_LE(v, 4.0f);
}

TEST(NumberExtensions, DeviateDrawsOneStepOfTheSharedGenerator) {
    FastRandom& shared = FastRandom::Instance();
    shared.InitState(1);
    EXPECT_EQ(NumberExtensions::Deviate(10.0f, 0.0f), 10.0f);
    // A deviation of 0 returns the number unchanged, yet the state is pinned too, because later
    // results from the shared generator depend on how many draws were taken.
    EXPECT_EQ(shared.state(), 1132489760u);
    EXPECT_EQ(NumberExtensions::Deviate(10, 0.0f), 10);
    shared.InitState(1);
    shared.value();  // second sample 0.5273566: factor 1 + 0.5 * (2u - 1)
    // Both sides skip the first sample and use the second: 0.5 + 0.5273566 = 1.0273566, so 10
    // becomes about 10.27. The comparison is exact, so a change in the order of the arithmetic can
    // break it.
    const float expected = 10.0f * shared.Range(0.5f, 1.5f);
    shared.InitState(1);
    shared.value();
    EXPECT_EQ(NumberExtensions::Deviate(10.0f, 0.5f), expected);
    shared.InitState(3);
    const Engine::Vector3 d = NumberExtensions::DeviateDirection({1, 0, 0}, 0.0f);
    EXPECT_NEAR(d.x, 1.0f, 1e-6f);
    EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-6f);
}

TEST(ObjectExtension, DeepCopySharesNothing) {
    std::vector<std::vector<int>> source{{1, 2}, {3}};
    auto copy = ObjectExtension::DeepCopy(source);
    // The write goes to an inner vector, where a copy of the outer one alone would still share
    // data.
    copy[0][0] = 9;
    EXPECT_EQ(source[0][0], 1);
}

TEST(Event, HandlersInOrderSubscriptionsEndWithTheirHandle) {
    Event<int> e;
    std::string seen;
    auto a = e.Subscribe([&](int v) { seen += "a" + std::to_string(v); });
    {
        // This handle ends with the block, so the second raise reaches only the first handler.
        auto b = e.Subscribe([&](int v) { seen += "b" + std::to_string(v); });
        e.Raise(1);
    }
    e.Raise(2);
    EXPECT_EQ(seen, "a1b1a2");
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST(Event, HandlersMayUnsubscribeSubscribeOrDestroyTheOwner) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    std::string seen;
    Event<>::Subscription late, self, last;
    self = owner->changed.Subscribe([&] {
        seen += "s";
        // The handler goes on using its captures after ending its own subscription, so the event
        // has to keep the callable alive until it returns.
        self.Reset();  // ends itself while running
        // A handler added during a raise waits for the next one: the first raise gives "sx", the
        // second "xl".
        late = owner->changed.Subscribe([&] { seen += "l"; });
    });
    last = owner->changed.Subscribe([&] { seen += "x"; });
    owner->changed.Raise();
    owner->changed.Raise();
    EXPECT_EQ(seen, "sxxl");

    // Subscribed last, so x and l run before it in the third raise. Raise() must then return
    // without touching the event that was destroyed under it.
    auto killer = owner->changed.Subscribe([&] { owner.reset(); });
    owner->changed.Raise();  // the owner goes mid-raise; the rest still run
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(seen, "sxxlxl");
    killer.Reset();  // after the event is gone
    late.Reset();
}

}  // namespace
}  // namespace Veltro::Tools
