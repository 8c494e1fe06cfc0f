/*
 * Runs the two level parents, one that loads areas as scenes and one that makes them from
 * templates, inside a small engine with its own container. The fixture binds what the parents
 * need, creates a parent, and steps the app so that loading and destruction can proceed. Scene
 * changes are written to a journal, which lets a test check their order. The last tests compare
 * level configs with a list of area ids and read the text report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "game/flow/areas/Areas.h"
#include "game/flow/areas/LevelBasedInstaller.h"
#include "game/flow/modes/GameMode.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/TaskScheduler.h"

namespace Veltro::LevelBased {
namespace {

using ::testing::ElementsAre;

LevelConfigRef Config(std::string levelId, std::string areaId) {
    auto config = std::make_shared<LevelConfig<>>();
    config->levelId = std::move(levelId);
    config->areaId = std::move(areaId);
    return config;
}

// The base class takes seven dependencies, which these tests leave null; the mode's type is what
// matters here, since it picks the template folder "Areas/Alpha/".
class AlphaMode final : public Modes::GameMode {
public:
    AlphaMode() : GameMode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    Modes::GameModeType Type() const override { return Modes::GameModeType::Alpha; }
};

// An area object that notes the container that injected it.
class AreaProbe final : public Engine::Component, public Orvane::Core::Injectable<AreaProbe> {
public:
    // Called by injection with the string bound in the container, so a probe with an empty
    // injectedFrom was not injected.
    void Construct(std::shared_ptr<std::string> from) { injectedFrom = *from; }
    std::string injectedFrom;
};

class AreasFixture : public ::testing::Test {
protected:
    AreasFixture() {
        // Not the first scene, so that only the parent's own restore makes it active again.
        Engine::SceneManager::CreateScene("Boot");
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Alpha"));
        container.Bind<std::string>().FromInstance(std::make_shared<std::string>("Alpha container"));
        container.Bind<Modes::GameMode>().FromInstance(std::make_shared<AlphaMode>());
        LevelBasedInstaller installer;
        EXPECT_EQ(installer.Name(), "Game.LevelBased");
        container.Install(installer);
        // Subscribed after the two scenes are set up, so their own activation is not in the
        // journal.
        journalActive = Engine::SceneManager::activeSceneChanged().Subscribe(
            [this](Engine::Scene*, Engine::Scene* now) { journal.push_back("active " + (now ? now->name() : "none")); });
        journalUnload = Engine::SceneManager::sceneUnloaded().Subscribe(
            [this](Engine::Scene& scene) { journal.push_back("unloaded " + scene.name()); });
    }
    ~AreasFixture() override {
        // The app goes first, while the journal and the container still exist, because members
        // outlive the destructor's body. The engine's shared state is reset after it, so the next
        // test starts fresh.
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    template <class TParent>
    TParent& MakeParent() {
        Engine::GameObject& object = Engine::GameObject::Create("LevelParent");
        // The object is inactive while the parent is added and injected, so the parent wakes with
        // its dependencies in place. The step after activation lets it start before a test uses
        // it.
        object.SetActive(false);
        auto& parent = object.AddComponent<TParent>();
        Orvane::Core::InjectTree(container, object);
        object.SetActive(true);
        app->Step();
        return parent;
    }

    // Asks the container for the provider on each call, so the result follows the parent that
    // registered last.
    ILevelParent* Registered() { return container.Resolve<Orvane::Utils::IProvider<ILevelParent>>()->Instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }

    // Created before the constructor's body runs, so the app already exists when the scenes are
    // made there.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    Engine::Di::Container container{"Alpha"};
    std::vector<std::string> journal;
    Engine::EventSubscription journalActive, journalUnload;
};

TEST_F(AreasFixture, CleanUpBeforeAnyLevelDoesNothingForBothParents) {
    auto& byScene = MakeParent<SceneLevelParent>();
    EXPECT_EQ(Registered(), &byScene);
    auto& byTemplate = MakeParent<PrefabLevelParent>();
    EXPECT_EQ(Registered(), &byTemplate) << "the last parent to wake is the provided one";
    journal.clear();

    for (ILevelParent* parent : {static_cast<ILevelParent*>(&byScene), static_cast<ILevelParent*>(&byTemplate)}) {
        // No frame is stepped here: with no area to remove, the task has to be complete on return.
        // Preloading must finish at once too, and leave Area null.
        EXPECT_TRUE(parent->TryCleanUp().IsCompletedSuccessfully());
        EXPECT_TRUE(parent->PreloadLevel(Config("1", "Area_1")).IsCompletedSuccessfully());
        EXPECT_EQ(parent->Area(), nullptr);
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(AreasFixture, SceneParentUnloadsTheOldAreaAndRestoresItsSceneBeforeTheNextLoads) {
    for (const char* id : {"Area_Desert", "Area_Beach"}) {
        // The id is captured as a pointer to a string literal, which is still valid when the scene
        // is loaded after the loop has ended.
        Engine::SceneManager::Register(id, [id](Engine::Scene&) {
            Engine::GameObject::Create("Scenery");
            // The Area sits on the second object of the scene, so the parent has to look past the
            // first one to find it.
            Engine::GameObject::Create("Root").AddComponent<Area>(id);
        });
    }
    auto& parent = MakeParent<SceneLevelParent>();
    // Drops what creating the parent recorded, so the order checked below starts with the first
    // load.
    journal.clear();

    // Loading a scene takes several frames, so the task is kept and checked after stepping.
    auto first = parent.SetLevel(Config("1", "Area_Desert"));
    Frames(3);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_NE(parent.Area(), nullptr);
    EXPECT_EQ(parent.Area()->AreaId(), "Area_Desert");

    auto second = parent.SetLevel(Config("2", "Area_Beach"));
    // One frame more than the first load, since the old area's scene has to be unloaded before the
    // new one is loaded.
    Frames(4);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_THAT(journal, ElementsAre("active Area_Desert", "active Boot", "unloaded Area_Desert", "active Alpha",
                                     "active Area_Beach"))
        << "the engine falls back on its first scene; the parent restores its own";
    ASSERT_NE(parent.Area(), nullptr);
    EXPECT_EQ(parent.Area()->AreaId(), "Area_Beach");

    auto cleanUp = parent.TryCleanUp();
    Frames(2);
    EXPECT_TRUE(cleanUp.IsCompletedSuccessfully());
    EXPECT_EQ(parent.Area(), nullptr);
    // Cleaning up without a following load must also bring back the parent's own scene, not the
    // engine's choice, Boot.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Alpha");
    journal.clear();
    EXPECT_TRUE(parent.TryCleanUp().IsCompletedSuccessfully()) << "a second clean-up does nothing";
    EXPECT_TRUE(journal.empty());
}

TEST_F(AreasFixture, SceneParentFailsForAMissingAreaScene) {
    auto& parent = MakeParent<SceneLevelParent>();
    // No scene is registered under this id. The call itself returns normally and the error is kept
    // in the task.
    auto load = parent.SetLevel(Config("1", "Area_Nowhere"));
    Frames(2);
    EXPECT_TRUE(load.IsFaulted());
}

TEST_F(AreasFixture, TemplateParentMakesTheModesAreaUnderItselfInjectedAndReplacesIt) {
    for (const char* id : {"Area_Desert", "Area_Beach"}) {
        // The key has to match TemplatePath exactly: the mode's folder, the area id and the
        // extension.
        Engine::Templates::Register(std::string("Areas/Alpha/") + id + ".prefab",
                                    [id](Engine::Transform* under) -> Engine::GameObject& {
                                        Engine::GameObject& root = Engine::GameObject::Create(id, under);
                                        root.AddComponent<Area>(id);
                                        root.AddComponent<AreaProbe>();
                                        return root;
                                    });
    }
    auto& parent = MakeParent<PrefabLevelParent>();
    EXPECT_EQ(parent.TemplatePath("Area_Desert"), "Areas/Alpha/Area_Desert.prefab");

    // Templates are made within the call, so unlike a scene load this task is complete without a
    // frame.
    ASSERT_TRUE(parent.SetLevel(Config("1", "Area_Desert")).IsCompletedSuccessfully());
    Area* desert = parent.Area();
    ASSERT_NE(desert, nullptr);
    EXPECT_EQ(desert->transform().parent(), &parent.transform());
    // The template adds the probe without injecting it, so this text shows that the parent
    // injected the new area from its own container.
    EXPECT_EQ(desert->GetComponent<AreaProbe>()->injectedFrom, "Alpha container");

    ASSERT_TRUE(parent.SetLevel(Config("2", "Area_Beach")).IsCompletedSuccessfully());
    // The replaced area is still waiting to be destroyed; one step removes it before the children
    // are counted.
    Frames(1);
    ASSERT_NE(parent.Area(), nullptr);
    EXPECT_EQ(parent.Area()->AreaId(), "Area_Beach");
    EXPECT_EQ(parent.transform().childCount(), 1u) << "the desert is destroyed";

    auto missing = parent.SetLevel(Config("3", "Area_Moon"));
    ASSERT_TRUE(missing.IsFaulted());
    try {
        // Result throws the error stored in the faulted task, which gives access to its message.
        missing.Result();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Area with id Area_Moon wasn't found");
    }
    Frames(1);
    EXPECT_EQ(parent.Area(), nullptr) << "the previous area was cleaned up first";
}

TEST(PrefabLevelsValidator, ReportsDoubleAndMissingAreasAndUnusedTemplates) {
    const PrefabLevelsValidator validator({"Area_A", "Area_A", "Area_B", "Area_C"});
    // Area_A is listed twice, so L1 is ambiguous. Area_Z is not listed, so L2 has no match. L3 has
    // exactly one match and gets no line. Area_C is used by no config and ends up as a warning.
    // The count of 4 includes the double entry.
    const std::string report = validator.Validate({Config("L1", "Area_A"), Config("L2", "Area_Z"), Config("L3", "Area_B")});
    // The whole text is compared, so wording, colour tags, line breaks and order all count: errors
    // follow the order of the configs, and unused areas come after them.
    EXPECT_EQ(report,
              "<color=yellow>Level configs to areas prefabs matching verification:</color>\n"
              "Amount of area prefabs loaded: 4;\n"
              "Amount of levels loaded: 3\n"
              " <color=red>Error</color> Level config with id: <color=red>L1</color> has multiple areas id matching!\n"
              " <color=red>Error</color> Level config with id: <color=red>L2</color> hasn't matching areas prefab with id "
              "<color=red>Area_Z</color>!\n"
              " <color=yellow>Warning</color> Area prefab with id <color=yellow>Area_C</color> wasn't used in current "
              "levels list.\n");
}

TEST(PrefabLevelsValidator, WithoutTemplatesEveryConfigIsMissing) {
    // A validator made without a list counts 0 areas and still reports each config, instead of
    // failing on the empty list.
    const std::string report = PrefabLevelsValidator().Validate({Config("L1", "Area_1")});
    EXPECT_NE(report.find("Amount of area prefabs loaded: 0;\n"), std::string::npos);
    EXPECT_NE(report.find("hasn't matching areas prefab with id <color=red>Area_1</color>!\n"), std::string::npos);
}

}  // namespace
}  // namespace Veltro::LevelBased
