/*
 * Builds the window that states the level goal and turns the way it closes into a yes or no for
 * the level start. The template builder creates the object tree and hands both buttons to the
 * window, which subscribes to them in Awake. Play goes through an optional interstitial and then
 * closes; home only sets a flag. ShowGoalExplanation listens for Closing and reads that flag, so
 * the flag has to be set before the window closes.
 */
#include "game/modes/prepare/GoalExplanationWindow.h"

#include "framework/ui/ScaleWindowFader.h"
#include "framework/ui/WindowCreator.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/modes/tutorials/TutorialLook.h"
#include "game/modes/views/GoalViews.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

using Engine::Color;
using namespace Engine::Ui;
using namespace Modes::TutorialLook;

Engine::Task<void> BrakkaInterstitialAds::TryShowInterstitial() {
    // The bridge is looked up on every call, so one registered later is used from the next call
    // on.
    if (BrakkaProvider* brakka = brakka_->Instance()) return brakka->TryShowInterstitial();
    return Engine::CompletedTask();
}

void GoalExplanationWindow::Construct(std::shared_ptr<IInterstitialAds> brakka) { brakka_ = std::move(brakka); }

void GoalExplanationWindow::Awake() {
    Window::Awake();
    // The click handlers hold this reference instead of a raw pointer, so a click that arrives
    // after the window is destroyed does nothing.
    const Engine::ObjectRef<GoalExplanationWindow> self(this);
    if (Button* play = playButton.Get())
        playClick_ = play->onClick.Subscribe([self] {
            if (GoalExplanationWindow* w = self.Get()) w->ShowAdAndClose();
        });
    // Subscribed before the leave-for-home action starts, so the choice is marked first.
    if (Button* home = homeButton.Get())
        homeClick_ = home->onClick.Subscribe([self] {
            if (GoalExplanationWindow* w = self.Get()) w->PressHome();
        });
}

void GoalExplanationWindow::ShowAdAndClose() {
    // The flag is never set back, so one press of play is all a window accepts, and a press after
    // home has begun the close is ignored too.
    if (closingAfterAd_ || IsClosing()) return;
    closingAfterAd_ = true;
    if (!brakka_) {
        Close();
        return;
    }
    // Nobody waits for this task. It gets its own reference to the window and its own share of the
    // ads service, because the window may be gone before the ad ends.
    AdThenClose(Engine::ObjectRef<GoalExplanationWindow>(this), brakka_).Forget();
}

Engine::Task<void> GoalExplanationWindow::AdThenClose(Engine::ObjectRef<GoalExplanationWindow> self,
                                                      std::shared_ptr<IInterstitialAds> ads) {
    co_await ads->TryShowInterstitial();
    // During the ad the window may have been destroyed, or home may have started closing it; in
    // both cases there is nothing left to close.
    if (GoalExplanationWindow* w = self.Get(); w && !w->IsClosing()) w->Close();
}

namespace {

// Taking the subscription as a parameter keeps it in the coroutine's frame, so it outlives
// ShowGoalExplanation and lasts until the choice is known.
Engine::Task<bool> AwaitChoice(Engine::Task<bool> choice, std::shared_ptr<Engine::EventSubscription> closing) {
    const bool goOn = co_await choice;
    closing.reset();
    co_return goOn;
}

}  // namespace

Engine::Task<bool> ShowGoalExplanation(Orvane::Ui::WindowCreator& windowCreator) {
    GoalExplanationWindow& window = windowCreator.CreateWindow<GoalExplanationWindow>();
    Engine::TaskCompletionSource<bool> choice;  // copies share one result
    auto closing = std::make_shared<Engine::EventSubscription>(
        window.Closing.Subscribe([choice, self = Engine::ObjectRef<GoalExplanationWindow>(&window)] {
            // Captures of a non-mutable lambda are const, so a local copy is completed instead; it
            // reaches the same result.
            Engine::TaskCompletionSource<bool> result = choice;
            // Destroyed while open (the scene went, the game quits): nobody chose, so the level
            // start stops instead of going on to its next window.
            if (!self || self->gameObject().destroyQueued()) {
                result.TrySetCanceled();
                return;
            }
            // Any close without a home press counts as going on: play leaves the flag false and
            // answers true, home answers false.
            result.TrySetResult(!self->WasHomePressed());
        }));
    return AwaitChoice(choice.Task(), std::move(closing));
}

namespace {

constexpr float CardWidth = 960, CardHeight = 1040;

Button& RoundButton(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color from, Color to,
                    float radius) {
    // The background has to be a raycast target, or presses would not land on the button.
    AddImage(rt, sprites, sprite, Color::white(), Image::Type::Sliced, radius).SetRaycastTarget(true);
    AddGradient(rt, from, to);
    return rt.gameObject().AddComponent<Button>();
}

}  // namespace

Engine::GameObject& BuildGoalExplanationWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                               bool leaveForHome) {
    RectTransform& root = CreateRect("GoalExplanationWindow", parent);
    root.Stretch();
    // Oversized, so the backdrop still covers the screen while the window is scaled down.
    AddImage(Place("Backdrop", &root, {0.5f, 0.5f}, {0, 0}, {4000, 6000}), sprites, nullptr, Hex(0x05060F, 0.72f))
        .SetRaycastTarget(true);
    RectTransform& card = Card(root, sprites, {CardWidth, CardHeight});

    // Four discs share one centre, 190, 110, 70 and 30 units across, going from the gradient to
    // white, orange and white again.
    RectTransform& badge = Place("Badge", &card, {0.5f, 1}, {0, -150}, {190, 190});
    AddImage(badge, sprites, "circle", Color::white());
    AddGradient(badge, Hex(0xFF8A3D), Hex(0xFFC94D));
    AddImage(Place("Ring", &badge, {0.5f, 0.5f}, {0, 0}, {110, 110}), sprites, "circle", Color::white());
    AddImage(Place("Inner", &badge, {0.5f, 0.5f}, {0, 0}, {70, 70}), sprites, "circle", Hex(0xFF9F45));
    AddImage(Place("Eye", &badge, {0.5f, 0.5f}, {0, 0}, {30, 30}), sprites, "circle", Color::white());
    AddText(Place("Title", &card, {0.5f, 1}, {0, -320}, {880, 120}), "Level goal", 92, Color::white(), true,
            TextAnchor::MiddleCenter);
    AddText(Place("Hint", &card, {0.5f, 1}, {0, -420}, {880, 80}), "Clear before your moves run out", 46,
            Hex(0xAFC0FF), false, TextAnchor::MiddleCenter);

    RectTransform& panel = Place("Goal", &card, {0.5f, 1}, {0, -600}, {800, 220});
    AddImage(panel, sprites, "rounded_rect", Hex(0x323A72), Image::Type::Sliced, 1.2f);
    // The label starts empty and is handed to GoalView2 below. Rich text is on so that markup in
    // its string is rendered instead of shown literally.
    Text& goalText = AddText(Place("GoalText", &panel, {0.5f, 0.5f}, {0, 0}, {760, 200}), "", 80, Color::white(),
                             true, TextAnchor::MiddleCenter);
    goalText.SetRichText(true);
    auto& goalView = panel.gameObject().AddComponent<GoalView2>();
    goalView.goalText = &goalText;
    goalView.goalsAmountSize = 150;
    goalView.goalsTypeSize = 100;

    RectTransform& home = Place("Home", &card, {0.5f, 0}, {-300, 160}, {170, 170});
    Button& homeButton = RoundButton(home, sprites, "circle", Hex(0x5A6399), Hex(0x7C86C4), 1.0f);
    AddImage(Place("Icon", &home, {0.5f, 0.5f}, {0, 0}, {96, 96}), sprites, "home", Color::white());

    // With x as the middle of each rect, this one spans -180 to 380 and Home ends at -215, which
    // leaves a gap of 35 units.
    RectTransform& play = Place("Play", &card, {0.5f, 0}, {100, 160}, {560, 170});
    Button& playButton = RoundButton(play, sprites, "rounded_rect", Hex(0x2FBF71), Hex(0x5EE69A), 1.0f);
    AddImage(Place("Icon", &play, {0.5f, 0.5f}, {-150, 0}, {84, 84}), sprites, "play", Color::white());
    AddText(Place("Label", &play, {0.5f, 0.5f}, {40, 0}, {360, 150}), "Play", 78, Color::white(), true,
            TextAnchor::MiddleCenter);

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<GoalExplanationWindow>();
    window.playButton = &playButton;
    window.homeButton = &homeButton;
    // The window's own home handler only marks the choice. Without this component nothing built
    // here closes the window on home.
    if (leaveForHome) {
        auto& leave = home.gameObject().AddComponent<SwitchToHomeButton>();
        leave.button = &homeButton;
        leave.windowToClose = &window;
    }
    return root.gameObject();
}

void RegisterGoalExplanationWindowTemplate(const Engine::SpriteRegistry* sprites) {
    // The lambda keeps the raw sprites pointer, so a non-null registry must live as long as the
    // template can be used. Windows made this way get the leave-for-home action by default.
    Engine::Templates::Register(GoalExplanationWindowPath, [sprites](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildGoalExplanationWindow(parent, sprites);
    });
}

}  // namespace Veltro::Granulo
