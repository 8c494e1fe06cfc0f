/*
 * Checks small mode components in a bare scene: some must run without any effect, popups open and
 * close through a manager that tracks the current one, and a completion method reacts to its two
 * buttons. Counting subclasses record the calls they receive. The tests assign the button and
 * popup fields first, then run a frame so the components can attach to them, and only then click.
 */
#include "game/modes/shared/IdleComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Modes {
namespace {

// Keeps the calls in order, with the pause flag as part of the text, so one comparison covers the
// sequence and the way each popup was opened.
class CountingPopup final : public Popup {
public:
    std::vector<std::string> calls;
    void Open(bool forcePause) override { calls.push_back(forcePause ? "open(pause)" : "open"); }
    void Close() override { calls.push_back("close"); }
};

class CountingMethod final : public CompleteWindowMethod {
public:
    int primary = 0, secondary = 0;
    void PrimaryAction() override { ++primary; }
    void SecondaryAction() override { ++secondary; }
};

class IdleTest : public ::testing::Test {
protected:
    IdleTest() { Engine::SceneManager::CreateScene("Game"); }
    ~IdleTest() override {
        // The app goes first, so its objects are gone before the static application state and
        // clock are reset.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Calls the handler directly with default event data, so no canvas or pointer position is
    // needed.
    static void Click(Engine::Ui::Button& b) {
        Engine::Ui::PointerEventData data;
        b.OnPointerClick(data);
    }
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
};

TEST_F(IdleTest, EmptyComponentsRunWithoutEffect) {
    Engine::GameObject& object = Engine::GameObject::Create("Idle");
    object.AddComponent<ServicesInitializer>();
    object.AddComponent<OpenCoinStore>();
    object.AddComponent<CoinsCompleteMethod>();
    auto input = std::make_shared<Engine::InputSystem>();
    object.AddComponent<TakeScreenshot>().Construct(input);
    object.AddComponent<TakeScreenshot>();  // without input
    auto& method = object.AddComponent<NoCoinsCompleteMethod>();
    auto& button = Engine::GameObject::Create("Primary").AddComponent<Engine::Ui::Button>();
    method.primaryActionButton = &button;
    input->PushKeyDown("Space");
    app->RunFrames(3);
    Click(button);
    // Six were added to this object, counting TakeScreenshot twice; the button sits on its own
    // object. An equal count shows that no component removed itself or added another.
    EXPECT_EQ(object.componentCount(), 6u);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(IdleTest, PopupButtonsAndManagerOrder) {
    Engine::GameObject& object = Engine::GameObject::Create("Popups");
    auto& close = Engine::GameObject::Create("Close").AddComponent<Engine::Ui::Button>();
    auto& first = object.AddComponent<CountingPopup>();
    first.closeButtons = {&close};
    auto& second = object.AddComponent<CountingPopup>();
    auto& manager = object.AddComponent<PopupsManager>();
    manager.popups = {&first, &second};
    app->RunFrames(1);
    Click(close);
    EXPECT_EQ(first.calls, std::vector<std::string>{"close"});

    manager.OpenPopup(first);
    manager.OpenPopup(second);
    // The first "close" is the button click. The last comes from opening the second popup, which
    // closes the current one.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"close", "open(pause)", "close"}));
    EXPECT_EQ(second.calls, std::vector<std::string>{"open(pause)"});
    EXPECT_EQ(manager.CurrentPopup(), &second);
    // Neither popup was given a type, so both match equally and the first in list order is
    // returned.
    EXPECT_EQ(manager.GetPopupReference(PopupType::StoreLoading), &first);

    std::vector<std::string> errors;
    // The listener writes to errors by reference; errors is declared earlier and so outlives the
    // subscription.
    auto sub = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    // With no popups the lookup returns null and logs one error instead of throwing.
    manager.popups.clear();
    EXPECT_EQ(manager.GetPopupReference(PopupType::StoreLoading), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"Couldnt get the reference for popup of type: StoreLoading"});
}

TEST_F(IdleTest, CompleteMethodWiresItsButtons) {
    auto& primary = Engine::GameObject::Create("Primary").AddComponent<Engine::Ui::Button>();
    auto& secondary = Engine::GameObject::Create("Secondary").AddComponent<Engine::Ui::Button>();
    auto& method = Engine::GameObject::Create("Method").AddComponent<CountingMethod>();
    method.primaryActionButton = &primary;
    method.secondaryActionButton = &secondary;
    app->RunFrames(1);
    Click(primary);
    Click(secondary);
    // Unequal click counts, 1 and 2, would reveal swapped handlers.
    Click(secondary);
    EXPECT_EQ(method.primary, 1);
    EXPECT_EQ(method.secondary, 2);
}

}  // namespace
}  // namespace Veltro::Modes
