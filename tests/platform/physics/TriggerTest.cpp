/*
 * Checks with GoogleTest how a collider switched to trigger mode reports the colliders that
 * overlap it. The fixture's tests move, disable or destroy colliders, step the world, and compare
 * what a recorder subscribed to the trigger's three events has written since it was last emptied.
 * Emptying it on every read is what lets each expectation cover just the steps since the previous
 * one. The last test does without the fixture and counts enter events directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using Engine::BoxCollider;
using Engine::CapsuleCollider;
using Engine::Collider;
using Engine::PhysicsWorld;

constexpr float Step = 1.0f / 60.0f;

// What a trigger reported, one word a report: "enter A", "stay A", "exit A".
struct Log {
    explicit Log(Collider& trigger) {
        // The handlers capture this, so a Log has to stay at the address where it was built.
        subs.push_back(trigger.TriggerEntered.Subscribe([this](Collider& c) { Add("enter", c); }));
        subs.push_back(trigger.TriggerStayed.Subscribe([this](Collider& c) { Add("stay", c); }));
        subs.push_back(trigger.TriggerExited.Subscribe([this](Collider& c) { Add("exit", c); }));
    }
    // at() throws for a collider that has no entry, so a test must add a new collider to names
    // before the step that may report it.
    void Add(const char* what, Collider& c) { lines.push_back(std::string(what) + " " + names.at(&c)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::map<const Collider*, std::string> names;
    std::vector<std::string> lines;
    std::vector<Engine::EventSubscription> subs;
};

class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() {
        trigger.SetTrigger(true);
        wall.SetPosition({10, 0});
        log.names = {{&wall, "wall"}, {&capsule, "capsule"}};
        capsule.SetPosition({-10, 0});
    }
    // Declaration order matters: the world is built before the colliders that take it and
    // destroyed after them, and log comes last because it subscribes to trigger.
    PhysicsWorld world;
    BoxCollider trigger{world, {2, 2}};
    BoxCollider wall{world, {1, 4}};
    CapsuleCollider capsule{world, {1, 3}};
    Log log{trigger};
};

TEST_F(TriggerTest, ReportsEnterStayAndExitOfAStaticCollider) {
    world.Step(Step);
    EXPECT_TRUE(log.Take().empty()) << "nothing overlaps yet";

    trigger.SetPosition({9.5f, 0});
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"enter wall"});
    world.Step(Step);
    world.Step(Step);
    // The first overlapping step gave an enter without a stay; the two steps after it give one
    // stay each.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"stay wall", "stay wall"})) << "every step while inside";

    trigger.SetPosition({0, 0});
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"exit wall"});
    world.Step(Step);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(trigger.Position().x, 0.0f) << "the world never moves a trigger";
}

TEST_F(TriggerTest, AColliderOfSeveralShapesEntersAndLeavesOnce) {
    trigger.SetPosition({-10, 0.5f});  // over the capsule's middle and its upper end
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"enter capsule"});
    capsule.SetPosition({-10, -2.0f});  // now only its upper end reaches the trigger
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"stay capsule"});
    capsule.SetPosition({-10, -20});
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"exit capsule"});
}

TEST_F(TriggerTest, SwitchingOffLeavesAndRemovingLeavesQuietly) {
    trigger.SetPosition({9.5f, 0});
    world.Step(Step);
    log.Take();
    wall.SetEnabled(false);
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"exit wall"});
    wall.SetEnabled(true);
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"enter wall"});

    auto passing = std::make_unique<BoxCollider>(world, Engine::Vector2{1, 1});
    passing->SetPosition({9.5f, 1.0f});
    // The entry outlives the collider, but its key is just compared as an address.
    log.names[passing.get()] = "passing";
    world.Step(Step);
    // The comparison is ordered, so wall's stay must come before passing's enter.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"stay wall", "enter passing"}));
    passing.reset();
    world.Step(Step);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"stay wall"});
}

TEST_F(TriggerTest, AHandlerMayRemoveTheColliderItIsToldAbout) {
    // Neither box is given a position, and the trigger has not been moved either, so all three
    // start out overlapping.
    auto doomed = std::make_unique<BoxCollider>(world, Engine::Vector2{1, 1});
    log.names[doomed.get()] = "doomed";
    auto other = std::make_unique<BoxCollider>(world, Engine::Vector2{1, 1});
    log.names[other.get()] = "other";
    // Both enter in the same step; whichever is reported first, both are gone before the second report.
    auto remove = trigger.TriggerEntered.Subscribe([&](Collider&) {
        doomed.reset();
        other.reset();
    });
    // The log subscribed before remove did, and the single line expected below is the one it
    // writes for the first collider reported.
    world.Step(Step);
    const auto lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size(), 1u) << "the removed collider's report is dropped: " << lines.back();
    world.Step(Step);
    EXPECT_TRUE(log.Take().empty()) << "removed colliders leave quietly";
}

TEST(Trigger, PlainCollidersNeverReportAndAWorldWithoutTriggersStaysIdle) {
    PhysicsWorld world;
    // Both boxes keep their default position and so overlap from the first step.
    BoxCollider a(world, {2, 2});
    BoxCollider b(world, {2, 2});
    int reports = 0;
    auto sub = a.TriggerEntered.Subscribe([&](Collider&) { ++reports; });
    world.Step(Step);
    world.Step(Step);
    EXPECT_EQ(reports, 0);
    b.SetTrigger(true);
    world.Step(Step);
    EXPECT_EQ(reports, 0) << "a's own events are raised only when a is a trigger";
    b.SetTrigger(false);
    a.SetTrigger(true);
    world.Step(Step);
    EXPECT_EQ(reports, 1);
}

}  // namespace
