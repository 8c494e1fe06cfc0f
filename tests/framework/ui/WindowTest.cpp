/*
 * Checks how windows are created, listed, hidden and closed, and how settings, options, scenes and
 * openers feed into that. Most tests use templates without a scale fader, so opening and closing
 * finish inside the call and no frames are needed. Tests that need a fade in progress register a
 * slow template and replace the creator. Destroying an object takes a further frame, so the tests
 * read a closed window before the next step and afterwards rely on references, tasks or recorded
 * events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "WindowFixture.h"
#include "framework/ui/ScaleWindowFader.h"
#include "framework/ui/WindowOpener.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Selectable.h"

namespace WindowTest {
namespace {

using Orvane::Ui::UiRootType;
using Orvane::Ui::Window;
using Orvane::Ui::WindowTemplate;
using ::testing::ElementsAre;

// Records a window's life-cycle events.
struct Recorder {
    std::vector<std::string> events;
    std::vector<Engine::EventSubscription> subs;
    // Records from this call on, so watching a window after it has opened shows just its closing
    // events. The callbacks hold this object's address, so a Recorder must not be moved or copied
    // while its subscriptions are alive.
    void Watch(Window& w) {
        subs.push_back(w.Opening.Subscribe([this] { events.push_back("Opening"); }));
        subs.push_back(w.Opened.Subscribe([this] { events.push_back("Opened"); }));
        subs.push_back(w.Closing.Subscribe([this] { events.push_back("Closing"); }));
        subs.push_back(w.Closed.Subscribe([this] { events.push_back("Closed"); }));
    }
};

class WindowCreatorTest : public WindowFixture {
protected:
    WindowCreatorTest() {
        // No scale fader is requested for these four, so the windows get the default one and open
        // and close at once.
        Register<SampleWindow>("Windows/Sample");
        Register<OtherWindow>("Windows/Other");
        Register<PopupWindow>("Windows/Popup");
        Register<OptionsWindow>("Windows/Options");
        MakeCreator({WindowTemplate::Of<SampleWindow>("Windows/Sample"), WindowTemplate::Of<OtherWindow>("Windows/Other"),
                     WindowTemplate::Of<PopupWindow>("Windows/Popup"),
                     WindowTemplate::Of<OptionsWindow>("Windows/Options")});
    }
};

TEST_F(WindowCreatorTest, AnImmediateWindowOpensAndClosesInOrderWithinAFrame) {
    auto sub = creator->NewWindowOpened.Subscribe([&](Window& opened) {
        const bool listed = creator->CurrentWindows().size() == 1 && creator->CurrentWindows()[0] == &opened;
        // Writing into the window's own log puts the creator's event in sequence with the window's
        // events. The cast holds because this test creates no other window class.
        static_cast<SampleWindow&>(opened).log.push_back(listed ? "NewWindowOpened, listed" : "NewWindowOpened");
    });
    SampleWindow& w = creator->CreateWindow<SampleWindow>();
    EXPECT_THAT(w.log, ElementsAre("Opening", "Opened", "NewWindowOpened, listed"));
    EXPECT_FALSE(w.IsHidden);
    EXPECT_EQ(w.openedHooks, 1);
    EXPECT_NE(w.Fader(), nullptr) << "a window without a fader gets a default one";
    EXPECT_TRUE(creator->IsAnyWindowsOpened());

    Engine::Task<void> closed = w.CloseTask();
    // This reference turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    Engine::ObjectRef<Engine::GameObject> object(&w.gameObject());
    w.Close();
    w.Close();
    EXPECT_THAT(w.log, ElementsAre("Opening", "Opened", "NewWindowOpened, listed", "Closing", "Closed"))
        << "a second Close does nothing";
    EXPECT_EQ(w.beforeClosingHooks, 1);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_FALSE(creator->IsAnyWindowsOpened());
    // Destruction takes effect during the step. Until then the closed window can still be read, as
    // the checks above do.
    app->Step();
    EXPECT_FALSE(object) << "a closed window is destroyed";
}

TEST_F(WindowCreatorTest, PlacesWindowsAndPopupsUnderTheirParents) {
    Window& plain = creator->CreateWindow<SampleWindow>();
    Window& popup = creator->CreateWindow<PopupWindow>();
    // The popup goes under the other parent because its class returns true from IsPopup.
    EXPECT_EQ(plain.transform().parent(), root->WindowsParent.Get());
    EXPECT_EQ(popup.transform().parent(), root->PopUpsParent.Get());
    EXPECT_THAT(creator->CurrentWindows(), ElementsAre(&plain, &popup));
}

TEST_F(WindowCreatorTest, TryCloseClosesTheOldestWindowOfTheClass) {
    SampleWindow& first = creator->CreateWindow<SampleWindow>();
    // Sits between the two sample windows, so the test shows that the search skips other classes
    // and takes the first match in creation order.
    OtherWindow& other = creator->CreateWindow<OtherWindow>();
    SampleWindow& second = creator->CreateWindow<SampleWindow>();
    EXPECT_FALSE(creator->TryClose<PopupWindow>());
    EXPECT_TRUE(creator->TryClose<SampleWindow>());
    EXPECT_TRUE(first.IsClosing());
    EXPECT_FALSE(second.IsClosing());
    EXPECT_THAT(creator->CurrentWindows(), ElementsAre(&other, &second));
    // The list now holds other and second, so a search for the base class takes other, the older
    // one.
    EXPECT_TRUE(creator->TryClose<Window>()) << "a base class matches any window";
    EXPECT_TRUE(other.IsClosing());
}

TEST_F(WindowCreatorTest, CloseAllEmptiesTheListBeforeAnyFadeEnds) {
    // A scale fader is needed here: with the default one the tasks would be complete before the
    // checks below.
    Register<SampleWindow>("Windows/Slow", true);
    MakeCreator({WindowTemplate::Of<SampleWindow>("Windows/Slow")});
    std::vector<Engine::Task<void>> tasks;
    for (int i = 0; i < 3; ++i) tasks.push_back(creator->CreateWindow<SampleWindow>().CloseTask());
    creator->CurrentWindows()[1]->Close();  // already closing: left to its own fade
    creator->CloseAll();
    // Windows leave the list when their close starts, not when it ends, so it is empty while three
    // fades are still running.
    EXPECT_FALSE(creator->IsAnyWindowsOpened());
    for (const auto& t : tasks) EXPECT_FALSE(t.IsCompleted()) << "the fades are still running";
    // Outlasts the 0.15 s fade-out, which began at the same time for all three windows.
    Advance(0.2);
    for (const auto& t : tasks) EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(WindowCreatorTest, ReportsAMissingRootOrTemplate) {
    // The fixture makes just a Local root, so a request for a Global one finds nothing.
    EXPECT_THROW(creator->CreateWindow<SampleWindow>(UiRootType::Global), std::runtime_error);
    try {
        // Created again because EXPECT_THROW checks the type but gives no access to the message.
        creator->CreateWindow<SampleWindow>(UiRootType::Global);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can not find UiRoot of type Global");
    }
    // The root is found this time, but the empty template list has no entry for the class, which
    // gives a different exception type.
    MakeCreator({});
    EXPECT_THROW(creator->CreateWindow<SampleWindow>(), std::out_of_range);
}

TEST_F(WindowCreatorTest, PrefersTheActiveScenesRootThenLoadOrder) {
    Engine::Scene& first = Engine::SceneManager::CreateScene("First");
    Engine::SceneManager::SetActiveScene(first);
    // MakeRoot builds in the active scene, so each scene is made active before its roots are
    // added. First gets a Global root and Second gets one of both types.
    Orvane::Ui::UiRoot& globalA = MakeRoot(UiRootType::Global);
    Engine::Scene& second = Engine::SceneManager::CreateScene("Second");
    Engine::SceneManager::SetActiveScene(second);
    Orvane::Ui::UiRoot& localB = MakeRoot(UiRootType::Local);
    Orvane::Ui::UiRoot& globalB = MakeRoot(UiRootType::Global);

    EXPECT_EQ(creator->CreateWindow<SampleWindow>().transform().parent(), localB.WindowsParent.Get())
        << "the active scene's root wins over the one loaded first";
    EXPECT_EQ(creator->CreateWindow<SampleWindow>(UiRootType::Global).transform().parent(), globalB.WindowsParent.Get());
    Engine::SceneManager::SetActiveScene(first);
    EXPECT_EQ(creator->CreateWindow<SampleWindow>(UiRootType::Global).transform().parent(), globalA.WindowsParent.Get());
    // First has no Local root, so the search goes through the scenes in load order. The fixture's
    // scene was loaded before Second, so its root wins over localB.
    EXPECT_EQ(creator->CreateWindow<SampleWindow>().transform().parent(), root->WindowsParent.Get())
        << "no Local root in the active scene: the other scenes in load order";
}

TEST(WindowSettingsTest, TheLaterTemplateOfAClassWinsAndValidationRejectsTheList) {
    Orvane::Ui::WindowSettings settings({WindowTemplate::Of<SampleWindow>("A"), WindowTemplate::Of<OtherWindow>("B"),
                                         WindowTemplate::Of<SampleWindow>("C")});
    // Initialize accepts the duplicate and lets the later entry overwrite the earlier, so
    // SampleWindow ends up with C. Validate is the separate check that rejects the same list.
    settings.Initialize();
    EXPECT_EQ(settings.Windows.at(typeid(SampleWindow)).path, "C");
    EXPECT_EQ(settings.Windows.at(typeid(OtherWindow)).path, "B");
    try {
        settings.Validate();
        // Reached only when Validate does not throw.
        ADD_FAILURE() << "a duplicate class passed validation";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Windows at 0 and 2 indexes have same type(WindowTest::SampleWindow)"
                               " in WindowSettings");
    }
    Orvane::Ui::WindowSettings unique({WindowTemplate::Of<SampleWindow>("A")});
    EXPECT_NO_THROW(unique.Validate());
}

TEST_F(WindowCreatorTest, TheLaterTemplateIsInstantiated) {
    Register<SampleWindow>("Windows/SampleLater");
    MakeCreator({WindowTemplate::Of<SampleWindow>("Windows/Sample"), WindowTemplate::Of<SampleWindow>("Windows/SampleLater")});
    // Register names the object after its path, so the name shows which of the two templates was
    // used.
    EXPECT_EQ(creator->CreateWindow<SampleWindow>().gameObject().name(), "Windows/SampleLater");
}

TEST_F(WindowCreatorTest, OptionsReachOnlyWindowsThatTakeThem) {
    auto options = std::make_shared<SampleOptions>();
    options->title = "Shop";
    OptionsWindow& w = creator->CreateWindowWithOptions<OptionsWindow>(options);
    EXPECT_EQ(w.prepared, "Shop");
    // Null options are allowed: the window falls back to a default SampleOptions, whose title is
    // Default. Options of another type throw instead.
    EXPECT_EQ(creator->CreateWindowWithOptions<OptionsWindow>(nullptr).prepared, "Default");
    EXPECT_THROW(creator->CreateWindowWithOptions<OptionsWindow>(std::make_shared<OtherOptions>()), std::bad_cast);

    std::vector<std::string> errors;
    // Listening starts before the window is created, so that the error logged during creation is
    // caught.
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    Recorder rec;
    auto sub = creator->NewWindowOpened.Subscribe([&](Window& opened) { rec.Watch(opened); });
    SampleWindow& plain = creator->CreateWindowWithOptions<SampleWindow>(options);
    EXPECT_THAT(errors, ElementsAre("Window Windows/Sample can't parse any options, use Window<T> instead"));
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(plain.openedHooks, 0) << "never shown";
    // The option windows created earlier are still in the list, so the new one is looked for at
    // its end.
    EXPECT_EQ(creator->CurrentWindows().back(), &plain) << "but listed";
}

// The flag is written when the coroutine resumes after the close, so it must outlive the returned
// task.
Engine::Task<void> AwaitClose(Window* w, bool* done) {
    co_await w->CloseTask();
    *done = true;
}

TEST_F(WindowCreatorTest, AwaitingAFinishedCloseCompletesAtOnce) {
    Window& w = creator->CreateWindow<SampleWindow>();
    w.Close();
    bool done = false;
    Engine::Task<void> t = AwaitClose(&w, &done);
    // No frame has run since the call: the coroutine starts at once and passes straight through a
    // close that has already finished.
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(WindowCreatorTest, TheCloseEndsWhenTheFaderIsDestroyedFirst) {
    Register<SampleWindow>("Windows/Slow", true);
    MakeCreator({WindowTemplate::Of<SampleWindow>("Windows/Slow")});

    // Fader gone before the close starts.
    SampleWindow& a = creator->CreateWindow<SampleWindow>();
    Engine::Destroy(*a.Fader());
    // The step carries out the destruction, so the fader is really gone when Close is called.
    app->Step();
    Recorder recA;
    recA.Watch(a);
    Engine::Task<void> closeA = a.CloseTask();
    a.Close();
    // No frame runs between Close and this check, so a window without its fader closes inside the
    // call.
    EXPECT_THAT(recA.events, ElementsAre("Closing", "Closed"));
    EXPECT_TRUE(closeA.IsCompletedSuccessfully());

    // Fader destroyed in the middle of the fade-out.
    SampleWindow& b = creator->CreateWindow<SampleWindow>();
    // Past the 0.5 s opening, so the close starts from a fully open window.
    Advance(0.6);
    Engine::Task<void> closeB = b.CloseTask();
    Engine::ObjectRef<Engine::GameObject> objectB(&b.gameObject());
    b.Close();
    // A third of the 0.15 s fade-out, so the fade is still running when its fader is destroyed.
    Advance(0.05);
    Engine::Destroy(*b.Fader());
    // The first step removes the fader and so ends the close. The second removes the window object
    // that the finished close gave up.
    app->Step();
    EXPECT_TRUE(closeB.IsCompletedSuccessfully());
    app->Step();
    EXPECT_FALSE(objectB);
}

TEST_F(WindowCreatorTest, AWindowDestroyedWithItsSceneEndsItsClose) {
    Engine::Scene& extra = Engine::SceneManager::CreateScene("Extra");
    Engine::SceneManager::SetActiveScene(extra);
    // The new active scene needs its own Local root, or the window would go into the fixture's
    // scene and survive the unload.
    MakeRoot(UiRootType::Local);
    Window& w = creator->CreateWindow<SampleWindow>();
    Recorder rec;
    rec.Watch(w);
    Engine::Task<void> closed = w.CloseTask();
    Engine::SceneManager::UnloadSceneAsync(extra);
    // Six frames for the asynchronous unload to take effect. The window is gone after that, so the
    // checks use the recorder, the task and the creator instead of w.
    Advance(0.05);
    EXPECT_THAT(rec.events, ElementsAre("Closing", "Closed"));
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_FALSE(creator->IsAnyWindowsOpened());
}

TEST_F(WindowCreatorTest, HideKeepsTheWindowListed) {
    Window& w = creator->CreateWindow<SampleWindow>();
    w.Hide();
    EXPECT_TRUE(w.IsHidden);
    // The default fader hides at once, so the object is inactive without a frame in between.
    EXPECT_FALSE(w.gameObject().activeSelf());
    EXPECT_TRUE(creator->IsAnyWindowsOpened());
    EXPECT_FALSE(w.IsClosing());
    w.Show();
    EXPECT_FALSE(w.IsHidden);
    EXPECT_TRUE(w.gameObject().activeSelf());
}

class Opener : public Orvane::Ui::WindowOpener<OtherWindow> {};

TEST_F(WindowCreatorTest, AnOpenerOpensItsWindowOnClick) {
    // The fixture's unique_ptr owns the creator, so this shared pointer has a deleter that does
    // nothing. The default deleter would delete the creator a second time.
    auto shared = std::shared_ptr<Orvane::Ui::WindowCreator>(creator.get(), [](auto*) {});
    // Bound before the button is instantiated, so the container can supply the creator to the
    // opener.
    container.Bind<Orvane::Ui::WindowCreator>().FromInstance(shared);
    Engine::Templates::Register("Ui/OpenButton", [](Engine::Transform* parent) -> Engine::GameObject& {
        Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect("OpenButton", parent);
        rt.gameObject().AddComponent<Engine::Ui::Button>();
        rt.gameObject().AddComponent<Opener>();
        return rt.gameObject();
    });
    Orvane::Utils::DiFactory factory(container);
    Engine::GameObject& button = factory.InstantiateTemplate("Ui/OpenButton", root->WindowsParent.Get());
    Engine::Ui::PointerEventData data;
    // Calls the button's click handler directly, so the test needs no pointer position or raycast.
    button.GetComponent<Engine::Ui::Button>()->OnPointerClick(data);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(creator->CurrentWindows().size(), 1u);
    EXPECT_NE(dynamic_cast<OtherWindow*>(creator->CurrentWindows()[0]), nullptr);
}

}  // namespace
}  // namespace WindowTest
