/*
 * Runs scene loads, unloads and object trees through the engine. The fixture registers two scenes
 * whose builders add a recorder, and it writes scene events to the same journal, so one list shows
 * how they interleave with component callbacks. Later tests check that injection hooks run before
 * Awake, both for scenes and for templates, and how transforms behave when they change parent.
 */
#include "EngineTestSupport.h"
#include "platform/engine/Templates.h"

using namespace Engine;
using EngineTest::EngineFixture;
using EngineTest::Recorder;
using ::testing::ElementsAre;

namespace {

class SceneTest : public EngineFixture {
protected:
    SceneTest() {
        for (const char* name : {"A", "B"}) {
            // The name is copied into the builder as a string of its own, since the builder runs
            // later, when the scene is loaded.
            SceneManager::Register(name, [this, n = std::string(name)](Scene&) {
                GameObject::Create(n + "Root").AddComponent<Recorder>(journal, n);
            });
        }
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene& s, LoadSceneMode) {
            journal.push_back("loaded " + s.name());
        });
        unloaded = SceneManager::sceneUnloaded().Subscribe([this](Scene& s) { journal.push_back("unloaded " + s.name()); });
    }

    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }

    // As members of the derived fixture, these are destroyed before the base fixture takes down
    // the app and the journal their callbacks use.
    EventSubscription loaded, unloaded;
};

TEST_F(SceneTest, AdditiveLoadCompletesOnTheNextFrameAndKeepsTheActiveScene) {
    auto op = SceneManager::LoadSceneAsync("A");
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    // The call only queues the load. Until the next step there is no scene, no progress and no
    // completion callback.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);

    app->Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(op->progress(), 1.0f);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "A");
    EXPECT_NE(op->scene()->Find("ARoot"), nullptr) << "the builder's objects land in the new scene";
    EXPECT_THAT(Loaded(), ElementsAre("Test", "A"));
    EXPECT_EQ(SceneManager::GetActiveScene(), scene);
    // Awake and OnEnable before sceneLoaded; Start and Update in the same frame.
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "loaded A", "A.Start", "A.Update", "A.LateUpdate"));

    bool late = false;
    op->OnCompleted([&] { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
}

TEST_F(SceneTest, UnloadDestroysItsObjectsAndMovesTheActiveScene) {
    SceneManager::LoadSceneAsync("A");
    SceneManager::LoadSceneAsync("B");
    app->Step();
    Scene* b = SceneManager::GetSceneByName("B");
    ASSERT_NE(b, nullptr);
    // B is made active so that its unload forces the manager to choose another active scene.
    EXPECT_TRUE(SceneManager::SetActiveScene(*b));
    EXPECT_EQ(SceneManager::GetActiveScene(), b);
    ObjectRef<Scene> bRef(b);
    journal.clear();

    auto op = SceneManager::UnloadSceneAsync("B");
    app->Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(bRef);
    EXPECT_THAT(Loaded(), ElementsAre("Test", "A"));
    EXPECT_EQ(SceneManager::GetActiveScene(), scene) << "the first remaining scene becomes active";
    // A superset check, because scene A keeps running in the same step and adds entries of its
    // own.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"B.OnDisable", "B.OnDestroy", "unloaded B"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Update"), 1);
}

TEST_F(SceneTest, MisuseThrowsAndFailedBuildsAreDropped) {
    // Bad names throw at the call and not through the operation. A is registered but not loaded,
    // so unloading it is an error as well.
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::UnloadSceneAsync("A"), std::invalid_argument);

    SceneManager::Register("Broken", [](Scene&) {
        // Created before the throw, so the failure leaves a half-built scene that must be dropped
        // whole.
        GameObject::Create("Half");
        throw std::runtime_error("no level data");
    });
    std::vector<std::string> logged;
    Log::SetConsoleEnabled(false);
    auto sub = Log::Listen([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
    auto op = SceneManager::LoadSceneAsync("Broken");
    app->Step();
    Log::SetConsoleEnabled(true);
    // A failed load still counts as done, so waiting code is not left hanging; Failed and the null
    // scene tell the two outcomes apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Scene \"Broken\" failed to build: no level data"), std::string::npos);
}

TEST_F(SceneTest, KeptObjectsSurviveASingleLoad) {
    GameObject& keeper = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &keeper.transform());
    GameObject& other = GameObject::Create("Other");
    ObjectRef<GameObject> keeperRef(&keeper), otherRef(&other);
    // Called on the child, yet the whole tree moves: the keeper above it changes scene too.
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");

    SceneManager::LoadScene("A", LoadSceneMode::Single);
    EXPECT_TRUE(keeperRef);
    // No frame runs after LoadScene, so the reference must read null as soon as the call returns.
    // The scene that holds the kept objects does not show up in the list of loaded scenes.
    EXPECT_FALSE(otherRef);
    EXPECT_THAT(Loaded(), ElementsAre("A"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(SceneTest, PostBuildHookRunsBeforeComponentsWake) {
    struct Needy : Component {
        int* dependency = nullptr;
        bool hadIt = false;
        void Awake() override { hadIt = dependency != nullptr; }
    };
    // Inside a builder, AddComponent does not wake the component at once as it does elsewhere.
    // This leaves room for the hook below to set the dependency.
    SceneManager::Register("Injected", [](Scene&) { GameObject::Create("N").AddComponent<Needy>(); });
    int service = 7;
    auto op = SceneManager::LoadSceneAsync("Injected", LoadSceneMode::Additive,
                                           [&](Scene& s) { s.Find("N")->GetComponent<Needy>()->dependency = &service; });
    app->Step();
    EXPECT_TRUE(op->scene()->Find("N")->GetComponent<Needy>()->hadIt);
}

TEST_F(SceneTest, TemplatesBuildFreshTreesThatAreInjectedBeforeAwake) {
    struct Needy : Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Templates::Register("Windows/Popup", [](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create("Popup", parent);
        GameObject::Create("Button", &root.transform()).AddComponent<Needy>();
        return root;
    });
    GameObject& holder = GameObject::Create("Holder");
    // The hook gets the root after the whole tree is built and before anything wakes, so the
    // button's Awake already sees 42. The second instance has no hook and sees 0.
    GameObject& a = Templates::Instantiate("Windows/Popup", &holder.transform(), [](GameObject& root) {
        root.GetComponentInChildren<Needy>()->value = 42;
    });
    GameObject& b = Templates::Instantiate("Windows/Popup");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.parent(), &holder);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Needy>()->seenInAwake, 42);
    EXPECT_EQ(b.GetComponentInChildren<Needy>()->seenInAwake, 0);
    EXPECT_THROW(Templates::Instantiate("Windows/None"), std::invalid_argument);
}

// A transform type with data of its own, which an object can be created with in place of the plain
// one.
class Marker : public Transform {
public:
    int tag = 5;
};

TEST_F(SceneTest, TransformChainGivesWorldPositionsAndKeepsThemWhenReparented) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(90.0f);
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create<Marker>("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by 10 to (10, 2).
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    ASSERT_NE(child.GetTransform<Marker>(), nullptr);
    EXPECT_EQ(child.GetTransform<Marker>()->tag, 5);

    // Detaching keeps the world pose, so the local values take over what the parent gave: position
    // (10, 2) and 90 degrees. The child then counts as a second root.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localRotation(), 90.0f, 1e-5f);
    EXPECT_EQ(scene->rootCount(), 2u);
    // A transform cannot be its own parent, as that would close the chain into a loop.
    EXPECT_THROW(parent.transform().SetParent(&parent.transform()), std::invalid_argument);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectTurnsComponentsOff) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& o = GameObject::Create("O");
    o.AddComponent<Recorder>(journal, "O");
    // The component was awake and enabled, so moving it under an inactive parent disables it at
    // once. Activating the parent enables it again without a second Awake.
    o.transform().SetParent(&hidden.transform());
    hidden.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("O.Awake", "O.OnEnable", "O.OnDisable", "O.OnEnable"));
    // Find takes a path of names separated by slashes.
    EXPECT_EQ(scene->Find("Hidden/O"), &o);
}

}  // namespace
