#include <functional>

#include "EngineTestSupport.h"

using namespace Engine;
using EngineTest::EngineFixture;
using EngineTest::Recorder;
using ::testing::ElementsAre;

namespace {

// One fixed step per frame, so each frame reads FixedUpdate, Update, LateUpdate.
class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() : EngineFixture(0.02) {}
};

// Runs a function from its Update (once, or every frame).
class Hook : public Component {
public:
    explicit Hook(std::function<void()> f, bool once = true) : f_(std::move(f)), once_(once) {}

protected:
    void Update() override {
        if (f_) f_();
        if (once_) f_ = nullptr;
    }

private:
    std::function<void()> f_;
    bool once_;
};

TEST_F(LifecycleTest, CallbacksRunInOrderFromAwakeToOnDestroy) {
    GameObject& o = GameObject::Create("Thing");
    o.AddComponent<Recorder>(journal, "A");
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
    app->RunFrames(2);
    Destroy(o);
    EXPECT_EQ(journal.size(), 9u) << "destruction waits for the end of the frame";
    app->Step();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                     "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                                     "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndStartsOnce) {
    GameObject& o = GameObject::Create("Thing");
    o.SetActive(false);
    o.AddComponent<Recorder>(journal, "A");
    app->Step();
    EXPECT_TRUE(journal.empty());

    o.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
    app->Step();
    o.SetActive(false);
    o.SetActive(true);
    app->Step();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                     "A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotRun) {
    GameObject& o = GameObject::Create("Thing");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(journal, "A");
    r.SetEnabled(false);
    o.SetActive(true);
    app->Step();
    EXPECT_THAT(journal, ElementsAre("A.Awake"));
    r.SetEnabled(true);
    app->Step();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectActivatedDuringUpdateStartsAtOnceAndUpdatesNextFrame) {
    GameObject& late = GameObject::Create("Late");
    late.SetActive(false);
    late.AddComponent<Recorder>(journal, "B");
    GameObject& trigger = GameObject::Create("Trigger");
    trigger.AddComponent<Hook>([&] {
        journal.push_back("activate");
        late.SetActive(true);
        journal.push_back("activated");
    });
    app->Step();
    EXPECT_THAT(journal, ElementsAre("activate", "B.Awake", "B.OnEnable", "B.Start", "activated", "B.LateUpdate"));
    journal.clear();
    app->Step();
    EXPECT_THAT(journal, ElementsAre("B.FixedUpdate", "B.Update", "B.LateUpdate"));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveState) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<Recorder>(journal, "C");
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"));
}

TEST_F(LifecycleTest, DestroyedObjectsReadNullAfterTheFrameWithChildrenAndComponents) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    ObjectRef<GameObject> parentRef(&parent), childRef(&child);
    ObjectRef<Recorder> recorder(&child.AddComponent<Recorder>(journal, "C"));
    ObjectRef<Transform> transform(&child.transform());
    parent.AddComponent<Hook>([&] { Destroy(parent); });

    app->Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(transform);
    EXPECT_EQ(scene->rootCount(), 0u);
    EXPECT_EQ(journal.back(), "C.OnDestroy");
    EXPECT_EQ(app->GetWorld().ComponentCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& o = GameObject::Create("Thing");
    auto& r = o.AddComponent<Recorder>(journal, "A");
    ObjectRef<Recorder> ref(&r);
    Destroy(r);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    app->Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_EQ(journal.back(), "A.OnDestroy");
}

TEST_F(LifecycleTest, ObjectDestroyedFromOnDestroyIsAlsoDestroyedThisFrame) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    ObjectRef<GameObject> bRef(&b);
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { Destroy(*next); }
    };
    a.AddComponent<Chain>().next = &b;
    Destroy(a);
    app->Step();
    EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> logged;
    auto sub = Log::Listen([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    Log::SetConsoleEnabled(false);
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Recorder>(journal, "G");
    app->Step();
    Log::SetConsoleEnabled(true);
    EXPECT_THAT(journal, ::testing::Contains("G.Update"));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
    GameObject::Create("Thing").AddComponent<Recorder>(journal, "A");
    journal.clear();
    bool focusEvent = true;
    auto sub = Application::focusChanged().Subscribe([&](bool f) { focusEvent = f; });
    app->SetFocused(false);
    app->SetPaused(true);
    app->Shutdown();
    EXPECT_FALSE(focusEvent);
    EXPECT_THAT(journal, ElementsAre("A.Blur", "A.Pause", "A.Quit", "A.OnDisable", "A.OnDestroy"));
}

TEST(AppTest, DestroyedAppLeavesNoCurrentLoopOrWorld) {
    {
        Engine::App app;
        EXPECT_EQ(PlayerLoop::Current(), &app.Loop());
        EXPECT_EQ(World::Current(), &app.GetWorld());
        app.RunFrames(3);
        EXPECT_EQ(Time::frameCount(), 3);
    }
    EXPECT_EQ(PlayerLoop::Current(), nullptr);
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_THROW(GameObject::Create("Orphan"), std::logic_error);
}

TEST(AppTest, FixedStepsFollowTheAccumulatedFrameTime) {
    // Frames of 1/120 s against steps of 0.02 s: after n frames, floor(n / 2.4) steps.
    Engine::App app;
    int steps = 0;
    auto h = app.Loop().Add(LoopPhase::FixedUpdate, LoopOrder::Physics, [&] {
        EXPECT_TRUE(Time::inFixedTimeStep());
        ++steps;
    });
    for (int n = 1; n <= 1200; ++n) {
        app.Step();
        ASSERT_EQ(steps, n * 5 / 12) << "after frame " << n;
    }
}

TEST(AppTest, PhasesRunInFrameOrderAndQuitStopsTheRun) {
    Engine::App app;
    std::vector<std::string> order;
    std::vector<PlayerLoop::Handle> handles;
    const std::pair<LoopPhase, const char*> phases[] = {{LoopPhase::EndOfFrame, "end"}, {LoopPhase::Render, "render"},
                                                        {LoopPhase::LateUpdate, "late"}, {LoopPhase::Update, "update"},
                                                        {LoopPhase::Input, "input"}};
    for (auto [phase, name] : phases) {
        handles.push_back(app.Loop().Add(phase, 0, [&order, n = name] { order.emplace_back(n); }));
    }
    app.Step();
    EXPECT_THAT(order, ElementsAre("input", "update", "late", "render", "end"));
    auto quit = app.Loop().Add(LoopPhase::Update, 0, [&] {
        if (Time::frameCount() == 5) Application::Quit();
    });
    app.Run(100);
    EXPECT_EQ(app.FramesRun(), 5);
}

}  // namespace
