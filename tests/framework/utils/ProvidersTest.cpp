/*
 * Covers how components publish themselves to providers through injection, and the services and
 * settings bindings around that. A component wakes, registers itself, and is then read through
 * IProvider; both sides reach the same Provider held by the container. Registration relies on the
 * order create, inject, wake, which DiFactory carries out for templates and some tests carry out
 * by hand. The remaining tests install the utilities into a container and drive the app frame by
 * frame, then check where settings are loaded from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/CoroutineProvider.h"
#include "framework/utils/ObjectFactory.h"
#include "framework/utils/ProvidedMono.h"
#include "framework/utils/Provider.h"
#include "framework/utils/SettingsBinding.h"
#include "framework/utils/UtilsInstaller.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace {

using namespace Orvane::Utils;
using ::testing::ElementsAre;

class ISplash {
public:
    virtual ~ISplash() = default;
    virtual std::string Title() const = 0;
};

// The second template argument is the type it is published as, so it is found through
// IProvider<ISplash>. LevelParent leaves it out and is published under its own type.
class Splash final : public ProvidedMono<Splash, ISplash>, public ISplash {
public:
    explicit Splash(std::string title) : title_(std::move(title)) {}
    std::string Title() const override { return title_; }

private:
    std::string title_;
};

struct Score {
    int best = 7;
};

// Publishes itself and takes a dependency of its own.
class LevelParent final : public ProvidedMono<LevelParent> {
public:
    void Construct(std::shared_ptr<Score> score) { this->score = std::move(score); }
    std::shared_ptr<Score> score;
    bool sawScoreInAwake = false;

protected:
    void Awake() override {
        // The override replaces the base Awake, so it must call it or the base's work on waking
        // would be skipped. The score is recorded here because only a check made during Awake can
        // show that injection came earlier.
        ProvidedMono::Awake();
        sawScoreInAwake = score != nullptr;
    }
};

// Not the type it declares it publishes.
class Impostor final : public ProvidedMono<LevelParent> {};

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Test");
        // Binds one provider under both interfaces: components write through the registry side and
        // the tests read through the provider side.
        container.BindSingle<Provider<ISplash>, IProvider<ISplash>, IRegistry<ISplash>>();
        container.BindSingle<Provider<LevelParent>, IProvider<LevelParent>, IRegistry<LevelParent>>();
        container.BindSingle<Score>();
    }
    ~WorldTest() override {
        // Resetting the app here destroys its objects while the container, a member, still exists.
        // The static application and time state is cleared afterwards so that nothing carries over
        // into the next test.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    template <class T>
    T* Published() {
        return container.Resolve<IProvider<T>>()->Instance();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container container{"Project"};
};

TEST_F(WorldTest, ComponentsPublishThemselvesWhenTheyWakeAndTheLastOneWins) {
    EXPECT_EQ(Published<ISplash>(), nullptr) << "empty until something wakes";
    Engine::Templates::Register("Splash", [](Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create("Splash", parent);
        root.AddComponent<Splash>("first");
        return root;
    });
    DiFactory factory(container);
    Splash& first = factory.Instantiate<Splash>("Splash");
    EXPECT_EQ(Published<ISplash>(), &first);
    EXPECT_EQ(Published<ISplash>()->Title(), "first");

    Engine::GameObject& other = Engine::GameObject::Create("Other");
    // Deactivated before the component is added, so that Awake waits for SetActive(true). By then
    // InjectTree has supplied what the component needs to publish itself.
    other.SetActive(false);
    Splash& second = other.AddComponent<Splash>("second");
    Orvane::Core::InjectTree(container, other);
    other.SetActive(true);
    EXPECT_EQ(Published<ISplash>(), &second);

    Engine::Destroy(other);
    // Destruction is deferred, so a step has to pass first. The provider then reads null although
    // the first Splash is still alive: it does not return to an earlier publisher.
    app->Step();
    EXPECT_EQ(Published<ISplash>(), nullptr) << "a destroyed publisher reads as null, never dangling";
}

TEST_F(WorldTest, DiFactoryInjectsEveryComponentOfTheTreeBeforeItWakes) {
    Engine::Templates::Register("Level", [](Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create("Level", parent);
        // Root and child both carry a LevelParent and compete for the same provider, so the
        // published instance reveals which of them woke last.
        Engine::GameObject& child = Engine::GameObject::Create("Inner", &root.transform());
        child.AddComponent<LevelParent>();
        root.AddComponent<LevelParent>();
        return root;
    });
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    DiFactory factory(container);

    LevelParent& made = factory.Instantiate<LevelParent>("Level", {3.0f, 4.0f, 0.0f}, 90.0f, &holder.transform());
    EXPECT_EQ(made.gameObject().parent(), &holder);
    EXPECT_EQ(made.transform().position().x, 3.0f);
    EXPECT_EQ(made.transform().rotation(), 90.0f);
    EXPECT_TRUE(made.sawScoreInAwake) << "its own Construct ran before Awake";
    auto* inner = made.gameObject().Find("Inner")->GetComponent<LevelParent>();
    EXPECT_EQ(inner->score, container.Resolve<Score>()) << "children are injected too";
    EXPECT_EQ(Published<LevelParent>(), &made) << "the root woke last";

    EXPECT_THROW(factory.Instantiate<Splash>("Level"), std::invalid_argument) << "the root lacks the component";

    DefaultObjectFactory plain;
    LevelParent& bare = plain.Instantiate<LevelParent>("Level");
    EXPECT_EQ(bare.score, nullptr) << "the default factory injects nothing";
}

TEST_F(WorldTest, APublisherOfTheWrongTypeFailsWhenItWakes) {
    std::vector<Engine::LogLevel> levels;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view) { levels.push_back(level); });
    Engine::GameObject& object = Engine::GameObject::Create("Impostor");
    object.SetActive(false);
    object.AddComponent<Impostor>();
    Orvane::Core::InjectTree(container, object);
    object.SetActive(true);
    // The failure stays inside the engine: SetActive returns normally, one Exception record is
    // logged and nothing is published.
    EXPECT_THAT(levels, ElementsAre(Engine::LogLevel::Exception)) << "the engine logs the failed wake";
    EXPECT_EQ(Published<LevelParent>(), nullptr);
}

// Never ends by itself, so it has to be stopped while the counter behind the pointer still exists.
Engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield Engine::WaitForNextFrame{};
    }
}

TEST_F(WorldTest, UtilsInstallerBindsTheRoutineRunnerTheEventsRelayAndTheFactory) {
    UtilsInstaller installer;
    EXPECT_EQ(installer.Name(), "Orvane.Utils");
    container.Install(installer);
    container.ResolveRoots();
    EXPECT_NE(container.Resolve<DiFactory>(), nullptr);

    auto routines = container.Resolve<ICoroutineProvider>();
    EXPECT_EQ(routines, container.Resolve<ICoroutineProvider>()) << "single instance";
    int frames = 0;
    auto handle = routines->StartCoroutine(CountFrames(&frames));
    app->RunFrames(3);
    routines->StopCoroutine(handle);
    app->RunFrames(3);
    // Starting counts 1, the next three frames make it 4, and the three frames after the stop add
    // nothing.
    EXPECT_EQ(frames, 4) << "runs to its first yield at once, then once a frame until stopped";

    std::vector<std::string> messages;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel, std::string_view text) { messages.emplace_back(text); });
    auto events = container.Resolve<IApplicationEventsTracker>();
    std::vector<std::string> seen;
    auto pause = events->AddApplicationPause([&](bool p) { seen.push_back(p ? "paused" : "resumed"); });
    auto focus = events->AddApplicationFocus([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto quit = events->AddApplicationQuitting([&] { seen.push_back("quit"); });
    app->SetPaused(true);
    app->SetFocused(false);
    // Resetting the handle removes this handler alone. The next focus change is therefore missing
    // from seen, while the tracker still logs it.
    focus.Reset();
    app->SetFocused(true);
    app->Shutdown();
    EXPECT_THAT(seen, ElementsAre("paused", "blur", "quit"));
    EXPECT_THAT(messages, ElementsAre("Application paused <color=blue>True</color>", "Application has focus False",
                                      "Application has focus True", "Application quitting"));
}

// TypeName becomes the last part of the resource path, and Visit pairs the stored key with its
// field.
struct DebugTabSettings {
    static constexpr const char* TypeName = "DebugTabSettings";
    int tabs = 3;
    template <class V>
    void Visit(V& v) {
        v("tabs", tabs);
    }
};

TEST(SettingsBindingTest, PathIsTheFolderOrSettingsThenTheTypeName) {
    EXPECT_EQ(SettingsPath<DebugTabSettings>(), "Settings/DebugTabSettings");
    EXPECT_EQ(SettingsPath<DebugTabSettings>(""), "Settings/DebugTabSettings");
    // A given folder takes the place of "Settings" instead of being appended to it, so callers
    // pass the whole path down to the type name.
    EXPECT_EQ(SettingsPath<DebugTabSettings>("Settings/Input"), "Settings/Input/DebugTabSettings");
}

TEST(SettingsBindingTest, BindsOneEagerInstanceLoadedFromTheFolder) {
    Engine::Di::Container container("Project");
    // With nothing to load from this folder, the member initialiser's 3 has to survive. Resolving
    // twice must also give the same object.
    FromResourceSettings(container.Bind<DebugTabSettings>(), "NoSuchFolder");
    auto first = container.Resolve<DebugTabSettings>();
    EXPECT_EQ(first, container.Resolve<DebugTabSettings>());
    EXPECT_EQ(first->tabs, 3) << "a missing file gives the defaults";
}

}  // namespace
