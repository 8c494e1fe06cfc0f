/*
 * Tests scene loading at two levels: against a fake whose load takes a known time, and against the
 * engine's own scene manager. The fixtures subscribe to the loader's progress and store each value
 * with its time and the scene active at that moment. That record lets the tests check both the
 * pace of the reports and that the final 1 comes after activation. The engine tests also cover
 * injection, unloading, failing loads and activation without a load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StartupTestSupport.h"
#include "framework/core/Injection.h"
#include "game/flow/startup/SceneLoader.h"
#include "platform/engine/GameObject.h"

namespace Veltro::Granulo::StartupTest {
namespace {

using ::testing::ElementsAre;

// A load that takes 0.2 s of game time, its progress growing with it.
class SlowLoad final : public ISceneOperation {
public:
    explicit SlowLoad(double started) : started_(started) {}
    // The small margin absorbs rounding in summed frame times, which could leave the elapsed time
    // just short of 0.2.
    bool IsDone() const override { return Elapsed() >= 0.2 - 1e-6; }
    // Stays below 0.9 until the load is done, then jumps to 1. After 0.1 s it is 0.1 / 0.2 * 0.9 =
    // 0.45.
    float Progress() const override { return IsDone() ? 1.0f : static_cast<float>(Elapsed() / 0.2) * 0.9f; }
    bool Failed() const override { return false; }

private:
    double Elapsed() const { return Engine::Time::time() - started_; }
    double started_;
};

class SlowScenes final : public IScenes {
public:
    std::shared_ptr<ISceneOperation> LoadAdditive(const std::string& name) override {
        loads.push_back(name);
        return std::make_shared<SlowLoad>(Engine::Time::time());
    }
    // Throws so that an unexpected unload during a load shows up as an error.
    std::shared_ptr<ISceneOperation> Unload(const std::string&) override { throw std::logic_error("not used"); }
    bool SetActive(const std::string& name) override {
        active = name;
        return true;
    }
    std::vector<std::string> loads;
    std::string active;
};

struct Report {
    double time;
    float value;
    std::string active;
};

class SceneLoading : public AppFixture {
protected:
    // The callback asks for the active scene while the report is being delivered, not afterwards,
    // so a 1 sent too early would be stored with the old scene name.
    void Listen(SceneLoader& loader, std::function<std::string()> active) {
        subscription = loader.OnLoadingStageProgressChanged().Subscribe(
            [this, active](float value) { reports.push_back({Engine::Time::time(), value, active()}); });
    }
    std::vector<Report> reports;
    Engine::EventSubscription subscription;
};

TEST_F(SceneLoading, ReportsGrowingProgressEveryTwentiethOfASecondThenOneOnceActive) {
    auto scenes = std::make_shared<SlowScenes>();
    SceneLoader loader(scenes);
    Listen(loader, [scenes] { return scenes->active; });
    Frames(1);
    const double start = Engine::Time::time();

    auto load = loader.Load("Game");
    // Leaves ample time for the 0.2 s load and the activation that follows it.
    Advance(0.5);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_THAT(scenes->loads, ElementsAre("Game"));

    // Reports are due at 0, 0.05, 0.10 and 0.15 s and once more at the end. The lower bound also
    // keeps the loop's size() - 1 and back() valid.
    ASSERT_GE(reports.size(), 4u);
    // Leaves out the last report, which is checked separately. With the fake's formula the values
    // run near 0, 0.225, 0.45 and 0.675.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_LT(reports[i].value, 1.0f);
        EXPECT_EQ(reports[i].active, "") << "before the scene is active";
        EXPECT_NEAR(reports[i].time - start, 0.05 * static_cast<double>(i), 0.01) << "report " << i;
        if (i > 0) {
            EXPECT_GT(reports[i].value, reports[i - 1].value);
        }
    }
    EXPECT_EQ(reports.back().value, 1.0f);
    EXPECT_EQ(reports.back().active, "Game");
}

// A scene object that notes the container it was injected from.
class Probe final : public Engine::Component, public Orvane::Core::Injectable<Probe> {
public:
    void Construct(std::shared_ptr<std::string> from) { injectedFrom = *from; }
    std::string injectedFrom;
};

// Runs the loader on the real scene manager. "Loader" is created up front, so there is an active
// scene to fall back on, while "Game" and "Broken" are only registered builders that run when
// loaded.
class EngineSceneLoading : public SceneLoading {
protected:
    EngineSceneLoading() {
        // The string serves as a marker: the probe receives it only if its scene was injected from
        // this container.
        container.Bind<std::string>().FromInstance(std::make_shared<std::string>("project"));
        container.BindInterfacesTo<ProjectScenes>().AsSingle();
        container.BindSingle<SceneLoader>();
        Engine::SceneManager::CreateScene("Loader");
        Engine::SceneManager::Register("Game", [](Engine::Scene&) {
            Engine::GameObject::Create("Probe").AddComponent<Probe>();
        });
        Engine::SceneManager::Register("Broken", [](Engine::Scene&) { throw std::runtime_error("bad scene"); });
        loader = container.Resolve<SceneLoader>();
        Listen(*loader, ActiveSceneName);
    }
    Engine::Di::Container container{"Project"};
    std::shared_ptr<SceneLoader> loader;
};

TEST_F(EngineSceneLoading, LoadsAdditivelyInjectedFromTheProjectAndActive) {
    auto load = loader->Load("Game");
    Advance(0.2);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    Engine::Scene* game = Engine::SceneManager::GetSceneByName("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Loader"), nullptr) << "additive";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene(), game);
    EXPECT_EQ(game->Find("Probe")->GetComponent<Probe>()->injectedFrom, "project");
    // This load ends before the first 0.05 s interval is over, so there is only the opening 0 and
    // the closing 1.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].value, 0.0f);
    EXPECT_EQ(reports[1].value, 1.0f);
    EXPECT_EQ(reports[1].active, "Game");

    auto unload = loader->Unload("Game");
    // Unloading is not finished when the call returns; the scene is gone only after frames have
    // passed.
    EXPECT_FALSE(unload.IsCompleted());
    Frames(2);
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Game"), nullptr);
}

TEST_F(EngineSceneLoading, UnknownAndBrokenScenesFailTheLoad) {
    // Both loads are started before time moves, so the two failures are also shown not to disturb
    // each other.
    auto unknown = loader->Load("Nowhere");
    auto broken = loader->Load("Broken");
    Advance(0.2);
    EXPECT_TRUE(unknown.IsFaulted());
    ASSERT_TRUE(broken.IsFaulted());
    // The builder's own exception type must come out of the task, not just a failed state.
    EXPECT_THROW(broken.Result(), std::runtime_error);
    // A failed load leaves the previously active scene in place.
    EXPECT_EQ(ActiveSceneName(), "Loader");
}

// Activation on its own sends a single 1, with no opening 0, because no load took place.
TEST_F(EngineSceneLoading, ActivateSceneReportsOne) {
    Engine::SceneManager::CreateScene("Other");
    loader->ActivateScene("Other");
    EXPECT_EQ(ActiveSceneName(), "Other");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value, 1.0f);
}

}  // namespace
}  // namespace Veltro::Granulo::StartupTest
