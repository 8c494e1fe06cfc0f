/*
 * Pins down when components get their callbacks and when destroyed objects leave memory. Most
 * tests build objects in the fixture's scene, step the app and compare the journal entry by entry,
 * so a missing, extra or misplaced callback fails. Much of it rests on one rule: Destroy called on
 * an object only requests destruction, and the end of the frame carries it out and frees the
 * memory. The AppTest cases at the end build their own App to check the loop, the fixed-step count
 * and quitting.
 */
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
        // Cleared only after the call returns, so the closure is not destroyed while it runs.
        // Later updates find it empty and do nothing, while the component itself stays enabled.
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
    // Awake and OnEnable already ran inside AddComponent. The first frame adds Start and three
    // loop callbacks, the second only the three: 2 + 4 + 3 = 9 entries.
    app->RunFrames(2);
    Destroy(o);
    EXPECT_EQ(journal.size(), 9u) << "destruction waits for the end of the frame";
    // The object was marked before this frame began, yet it still gets a full round of callbacks.
    // OnDisable and OnDestroy come after LateUpdate.
    app->Step();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                     "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                                     "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndStartsOnce) {
    GameObject& o = GameObject::Create("Thing");
    o.SetActive(false);
    // Adding to an inactive object holds back even Awake, which otherwise runs inside
    // AddComponent.
    o.AddComponent<Recorder>(journal, "A");
    app->Step();
    EXPECT_TRUE(journal.empty());

    o.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
    app->Step();
    // Switching off and on between frames notes OnDisable and OnEnable at once, but neither Awake
    // nor Start runs a second time.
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
    // Disabled before the object is first activated, so activation gives it Awake alone. OnEnable
    // and Start wait until the component itself is enabled.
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
        // Inside a frame's Update, Awake, OnEnable and Start all run before SetActive returns,
        // which is why they land between the two marker entries. Outside a frame, Start would wait
        // for the next step. The object misses this frame's Update but still gets its LateUpdate.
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
    // Deactivating the parent disables the child's components but leaves the child's own flag set.
    // Reactivating the parent therefore brings the child back with OnEnable and no second Awake.
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"));
}

TEST_F(LifecycleTest, DestroyedObjectsReadNullAfterTheFrameWithChildrenAndComponents) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // An ObjectRef turns false once its target is destroyed, so these can be tested after the
    // step, when the plain references above are no longer valid.
    ObjectRef<GameObject> parentRef(&parent), childRef(&child);
    ObjectRef<Recorder> recorder(&child.AddComponent<Recorder>(journal, "C"));
    ObjectRef<Transform> transform(&child.transform());
    // The hook destroys the very object it sits on. That works because the object, the component
    // and this closure stay in memory until the frame ends.
    parent.AddComponent<Hook>([&] { Destroy(parent); });

    app->Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(transform);
    EXPECT_EQ(scene->rootCount(), 0u);
    EXPECT_EQ(journal.back(), "C.OnDestroy");
    // Zero covers the hook on the parent as well as the child's recorder.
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
        // Runs while the end-of-frame destruction is already under way, so the next object is
        // added in the middle of that work. The same pass has to pick it up too, since the test
        // steps only once.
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
    // Keeps the expected error out of the test output. Listeners still receive the text while the
    // console is off.
    Log::SetConsoleEnabled(false);
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Recorder>(journal, "G");
    app->Step();
    // The fixture does not restore this setting, so the test does it before checking anything; the
    // ASSERT below may return early.
    Log::SetConsoleEnabled(true);
    EXPECT_THAT(journal, ::testing::Contains("G.Update"));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

// Notes OnDestroy and its destructor; calls another one from OnDestroy, as a view calls
// a service it was given.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Marks the moment the memory is freed, as opposed to OnDestroy, which marks the logical end
    // of the component.
    ~Probe() override { journal_.push_back(name_ + ".~"); }
    void Touch() { journal_.push_back(name_ + ".touched"); }
    Probe* other = nullptr;

protected:
    void OnDestroy() override {
        journal_.push_back(name_ + ".OnDestroy");
        // The other component may already have had its own OnDestroy. The call is valid only while
        // its memory still exists, which is the rule the tests below check.
        if (other) other->Touch();
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST_F(LifecycleTest, EveryOnDestroyOfABatchRunsBeforeAnyMemoryIsFreed) {
    // Three ways to destroy both components together, each of which must give the same journal. In
    // the first, the service is destroyed before its user, the order in which freeing objects one
    // by one would leave the user with a dangling pointer.
    const struct {
        const char* name;
        std::function<void(App&, Probe&, Probe&)> destroy;
    } cases[] = {
        {"destroyed in one frame",
         [](App& a, Probe& s, Probe& u) {
             Destroy(s.gameObject());
             Destroy(u.gameObject());
             a.Step();
         }},
        {"scene unloaded",
         [](App& a, Probe& s, Probe&) {
             SceneManager::UnloadSceneAsync(s.gameObject().scene());
             a.Step();
         }},
        {"world cleared", [](App& a, Probe&, Probe&) { a.Shutdown(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh app because the last one shuts its world down. The old app is
        // destroyed before the new one is built, so two never exist at once, and the fixture's
        // scene went with the first app, so each round creates its own.
        app.reset();
        app = std::make_unique<App>();
        SceneManager::CreateScene("Test");
        journal.clear();
        auto& service = GameObject::Create("Service").AddComponent<Probe>(journal, "Service");
        auto& user = GameObject::Create("User").AddComponent<Probe>(journal, "User");
        user.other = &service;
        c.destroy(*app, service, user);
        // Two OnDestroy entries, one touch and two destructors. This is an ASSERT because the
        // slices below need at least three entries.
        ASSERT_EQ(journal.size(), 5u);
        EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 3),
                    ElementsAre("Service.OnDestroy", "User.OnDestroy", "Service.touched"));
        // Only the split between callbacks and freeing is fixed; the order in which the two are
        // freed is left open.
        EXPECT_THAT(std::vector(journal.begin() + 3, journal.end()), ::testing::UnorderedElementsAre("Service.~", "User.~"));
    }
}

TEST_F(LifecycleTest, ASceneReplacedFromACallbackIsFreedAtTheEndOfTheFrame) {
    SceneManager::Register("Next", [](Scene&) {});
    struct Loader : Probe {
        using Probe::Probe;
        void Update() override {
            SceneManager::LoadScene("Next", LoadSceneMode::Single);  // destroys this component's scene at once
            // Uses the component's fields after LoadScene has already run its OnDestroy. That
            // holds only because the free waits for the end of the frame, hence the order
            // OnDestroy, touched, destructor.
            Touch();
        }
    };
    ObjectRef<Loader> loader(&GameObject::Create("Loader").AddComponent<Loader>(journal, "L"));
    app->Step();
    EXPECT_FALSE(loader);
    EXPECT_THAT(journal, ElementsAre("L.OnDestroy", "L.touched", "L.~"));
}

TEST_F(LifecycleTest, ASharedComponentOutlivesItsObjectAndTheWorld) {
    GameObject& object = GameObject::Create("Shared");
    // Share gives a pointer that keeps the component's memory alive past its object. It does not
    // keep the component alive in the engine's sense: OnDestroy still runs on time.
    std::shared_ptr<Probe> shared = Share(object.AddComponent<Probe>(journal, "P"));
    // Never finishes by itself, so the routine count can only fall to zero because the owner's
    // destruction stopped it.
    const auto forever = []() -> Routine {
        for (;;) co_yield WaitForNextFrame{};
    };
    EXPECT_TRUE(shared->StartRoutine(forever()));
    Destroy(object);
    app->Step();
    EXPECT_THAT(journal, ElementsAre("P.OnDestroy")) << "kept in memory, destroyed";
    // A destroyed component still in memory has to answer calls in a defined way: asking for its
    // object throws, looking up a component gives null and starting a routine returns false.
    EXPECT_FALSE(shared->IsAlive());
    EXPECT_THROW(shared->gameObject(), std::logic_error);
    EXPECT_EQ(shared->GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(shared->StartRoutine(forever())) << "a destroyed component starts nothing";
    EXPECT_EQ(app->GetWorld().Routines().Count(), 0u);

    app.reset();
    shared->StopAllRoutines();  // no world any more: nothing to do
    EXPECT_THAT(journal, ElementsAre("P.OnDestroy"));
    // The last owner lets go here, so the destructor runs now, after both the object and the world
    // are gone.
    shared.reset();
    EXPECT_THAT(journal, ElementsAre("P.OnDestroy", "P.~"));
}

TEST_F(LifecycleTest, ADestroyedObjectTakesNoNewPartsAndStaysOff) {
    GameObject& kept = GameObject::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    GameObject& gone = GameObject::Create("Gone");
    auto& recorder = gone.AddComponent<Recorder>(journal, "R");
    SceneManager::Register("Next", [](Scene&) {});
    SceneManager::LoadScene("Next", LoadSceneMode::Single);  // "Gone" is destroyed, freed at the frame's end
    // Drops the callbacks from setup and from the scene change, so whatever appears later comes
    // from the calls below.
    journal.clear();

    // What a holder of a stale pointer may still do before then.
    gone.SetActive(false);
    gone.SetActive(true);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    // Ignored without an error, as are the four calls above; the child count below shows that
    // nothing moved. The two calls that would create something new throw instead.
    gone.transform().SetParent(&kept.transform());
    EXPECT_THROW(gone.AddComponent<Recorder>(journal, "S"), std::logic_error);
    EXPECT_THROW(GameObject::Create("Child", &gone.transform()), std::logic_error);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(kept.childCount(), 0u);
    app->Step();
    EXPECT_EQ(app->GetWorld().ComponentCount(), 0u);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
    GameObject::Create("Thing").AddComponent<Recorder>(journal, "A");
    journal.clear();
    // Starts as true so that only a delivered event can make the check below pass.
    bool focusEvent = true;
    auto sub = Application::focusChanged().Subscribe([&](bool f) { focusEvent = f; });
    app->SetFocused(false);
    app->SetPaused(true);
    // Shutdown sends the quit callback first and then disables and destroys the components. No
    // Start appears in the journal because no frame has run.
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
    // Destroying the app clears both current pointers and sets the frame count back to zero.
    // Creating an object without a world then throws.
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
        // n/120 s divided by 0.02 s is 5n/12, and integer division gives the floor. Frame 2 gives
        // 10/12 = 0, frame 3 gives 15/12 = 1, frame 12 gives exactly 5 and frame 1200 gives 500.
        // Checking each frame catches rounding drift at the exact multiples, where a step could
        // slip to the next frame.
        ASSERT_EQ(steps, n * 5 / 12) << "after frame " << n;
    }
}

TEST(AppTest, PhasesRunInFrameOrderAndQuitStopsTheRun) {
    Engine::App app;
    std::vector<std::string> order;
    std::vector<PlayerLoop::Handle> handles;
    // Listed in reverse of the frame order, so the result can only come from the phases and not
    // from the order of registration.
    const std::pair<LoopPhase, const char*> phases[] = {{LoopPhase::EndOfFrame, "end"}, {LoopPhase::Render, "render"},
                                                        {LoopPhase::LateUpdate, "late"}, {LoopPhase::Update, "update"},
                                                        {LoopPhase::Input, "input"}};
    for (auto [phase, name] : phases) {
        // The init-capture copies the pointer, because the loop variable is gone by the time the
        // callback runs.
        handles.push_back(app.Loop().Add(phase, 0, [&order, n = name] { order.emplace_back(n); }));
    }
    app.Step();
    EXPECT_THAT(order, ElementsAre("input", "update", "late", "render", "end"));
    auto quit = app.Loop().Add(LoopPhase::Update, 0, [&] {
        if (Time::frameCount() == 5) Application::Quit();
    });
    // The limit of 100 lies far above the frame that quits, so a count of 5 shows that Quit ended
    // the run.
    app.Run(100);
    EXPECT_EQ(app.FramesRun(), 5);
}

}  // namespace
