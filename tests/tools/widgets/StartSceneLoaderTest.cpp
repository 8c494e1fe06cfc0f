/*
 * Checks when a scene's context runs relative to the components in that scene. The scene builder
 * wires a loader to a context and adds a probe; the load callback then gives the context its work,
 * and one app step triggers everything. Both the work and the probe write to one shared list,
 * whose order is the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/widgets/StartSceneLoader.h"

namespace {

using Veltro::Tools::SceneContext;
using Veltro::Tools::StartSceneLoader;

// Points to the running test's lines, because the probe is built by the engine and gets no
// reference to the fixture. It is null between tests, so a probe may wake only while a fixture
// exists.
std::vector<std::string>* journal = nullptr;

// Notes when it wakes, to show the context ran before the rest of the scene woke.
class Probe : public Engine::Component {
protected:
    void Awake() override { journal->push_back("probe awake"); }
};

class StartSceneLoaderTest : public UiTest::UiFixture {
protected:
    StartSceneLoaderTest() { journal = &lines; }
    ~StartSceneLoaderTest() override { journal = nullptr; }
    std::vector<std::string> lines;
};

TEST_F(StartSceneLoaderTest, StartsTheSceneContextOnceBeforeTheSceneWakes) {
    Engine::SceneManager::Register("First", [](Engine::Scene&) {
        Engine::GameObject& root = Engine::GameObject::Create("SceneContext");
        auto& context = root.AddComponent<SceneContext>();
        root.AddComponent<StartSceneLoader>().sceneContext = &context;
        Engine::GameObject::Create("Splash").AddComponent<Probe>();
    });
    int runs = 0;
    Engine::SceneManager::LoadSceneAsync("First", Engine::LoadSceneMode::Additive, [&](Engine::Scene& scene) {
        // The work has to be set here, before the step below, since the loader starts the context
        // during that step.
        SceneContext* context = SceneContext::FindOn(scene);
        ASSERT_NE(context, nullptr);
        context->run = [&](Engine::Scene& s) {
            ++runs;
            EXPECT_EQ(s.name(), "First");
            lines.push_back("context ran");
        };
    });
    app->Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"context ran", "probe awake"}));
    SceneContext* context = SceneContext::FindOn(*Engine::SceneManager::GetSceneByName("First"));
    // A direct second call with run still set: the count stays at 1, so the context itself
    // remembers that it ran.
    context->Run();
    EXPECT_EQ(runs, 1) << "a context runs once";
}

TEST_F(StartSceneLoaderTest, ALoaderWithoutAContextDoesNothing) {
    auto& loader = MakeRect("Loader").gameObject().AddComponent<StartSceneLoader>();
    app->Step();
    EXPECT_EQ(loader.defaultSceneToLoad, "Entry");
    EXPECT_FALSE(loader.sceneContext);
}

}  // namespace
