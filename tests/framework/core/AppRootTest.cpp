/*
 * Runs AppRoot inside a real engine app and checks that it fires StartApp once, on the first step,
 * and outlives a scene load. The fixture installs the core module through ModulesInitializer and
 * counts StartApp on the signal bus; its destructor then clears the static engine and module
 * state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/AppRoot.h"
#include "framework/core/CoreInstaller.h"
#include "framework/core/Injection.h"
#include "framework/core/Modules.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalBus.h"

namespace {

using namespace Orvane::Core;

class AppRootTest : public ::testing::Test {
protected:
    AppRootTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Entry");
        ModulesInitializer::SetModules({std::make_shared<CoreInstaller>()});
        ModulesInitializer initializer;
        // Installing binds the SignalBus that the next line resolves, so the order matters.
        project.Install(initializer);
        started = project.Resolve<Engine::SignalBus>()->Subscribe<StartApp>([this] { ++startCount; });
    }
    ~AppRootTest() override {
        started.Reset();
        // As the first member, app would otherwise be destroyed last; the reset ends it while the
        // container still exists.
        app.reset();
        ModulesInitializer::SetModules({});
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container project{"Project"};
    Engine::SignalSubscription started;
    int startCount = 0;
};

TEST_F(AppRootTest, FiresStartAppOnceAndSurvivesSceneLoads) {
    Engine::SceneManager::Register("Next", [](Engine::Scene&) {});
    Engine::GameObject& root = Engine::GameObject::Create("AppRoot");
    root.AddComponent<AppRoot>();
    // Injection has to come before the first Step, when the root starts and fires its signal.
    InjectTree(project, root);
    Engine::ObjectRef<Engine::GameObject> rootRef(&root);
    EXPECT_EQ(startCount, 0) << "fires when it starts, not when it is added";

    app->Step();
    EXPECT_EQ(startCount, 1);
    EXPECT_TRUE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::targetFrameRate(), 120);

    Engine::SceneManager::LoadSceneAsync("Next", Engine::LoadSceneMode::Single);
    // The load is asynchronous and needs frames to complete.
    app->RunFrames(3);
    ASSERT_TRUE(rootRef) << "the root is kept across scene loads";
    EXPECT_EQ(startCount, 1);
}

TEST_F(AppRootTest, CoreInstallerDeclaresStartApp) {
    EXPECT_TRUE(project.Resolve<Engine::SignalBus>()->IsDeclared<StartApp>());
    EXPECT_EQ(CoreInstaller().Name(), "Orvane.Core");
}

}  // namespace
