/*
 * Plays the part of an ad platform: a timer makes ads ready, and a request for an ad ends in a
 * task that yields an AdWatchResult. With an outcome source the builder answers at once; otherwise
 * it opens a window and gives it the completion source behind the returned task, which the
 * window's buttons or ForceCloseAd then complete. The banner half only keeps a panel at banner
 * size and switches its image. The installer binds these classes, leaving alone the ad interfaces
 * that already have a binding.
 */
#include "game/meta/advertising/FakeAds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/ui/WindowCreator.h"
#include "framework/utils/Provider.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/StandIn.h"
#include "platform/screen/Screen.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

// The coroutine holds the status weakly, so a pending delay does not keep it alive; if it is gone
// when the delay ends, nothing is set. All parameters are taken by value because they must outlive
// the caller's statement.
Engine::Task<void> BecomeReady(std::weak_ptr<FakeAdsStatus> status, float seconds, std::function<void(FakeAdsStatus&)> set) {
    co_await Engine::DelayUnscaled(seconds);
    if (auto alive = status.lock()) set(*alive);
}

// How an ad that was not shown ended, by the stand-in outcome.
AdWatchResult Decided(Engine::Sdk::AdOutcome outcome, const std::string& placement, bool isRewarded) {
    const std::string kind = isRewarded ? "rewarded ad" : "interstitial ad";
    switch (outcome) {
        case Engine::Sdk::AdOutcome::Watched:
            Engine::Log::Message("Stand-in " + kind + " for " + placement + ": watched");
            return AdWatchResult::Watched;
        case Engine::Sdk::AdOutcome::Skipped:
            Engine::Log::Message("Stand-in " + kind + " for " + placement + ": skipped");
            return AdWatchResult::Closed;
        case Engine::Sdk::AdOutcome::Unavailable:
            Engine::Log::Message("Stand-in " + kind + " for " + placement + ": unavailable");
            return AdWatchResult::NotAvailable;
        case Engine::Sdk::AdOutcome::Error:
            // Leaves the switch for the throw below, so this outcome ends in an exception instead
            // of a result.
            break;
    }
    throw std::runtime_error("The stand-in " + kind + " for " + placement + " failed");
}

// The desktop reports no screen density; a phone's reference one is used.
constexpr float ScreenDpi = 163.0f;

}  // namespace

// --- Status

void FakeAdsStatus::Start() {
    // The status must already be owned by a shared_ptr here: otherwise weak_from_this() is empty,
    // the lock after the delay fails and ads never become ready.
    editorInstance_ = weak_from_this();
    BecomeReady(weak_from_this(), initDelay, [](FakeAdsStatus& s) { s.isReady_ = true; }).Forget();
}

// --- Window

void FakeAdWindow::SetView(Engine::Ui::Text& placement, Engine::GameObject& enableWhenRewarded, Engine::Ui::Button& watch,
                           Engine::Ui::Button& cancel, Engine::Ui::Text* watchLabel) {
    placement_ = &placement;
    enableWhenRewarded_ = &enableWhenRewarded;
    watch_ = &watch;
    watchLabel_ = watchLabel;
    // The handlers hold an ObjectRef instead of a bare this, so a click that arrives after the
    // window is gone finds null and does nothing.
    watchClick_ = watch.onClick.Subscribe([self = Engine::ObjectRef<FakeAdWindow>(this)] {
        if (auto* w = self.Get()) w->Watch();
    });
    cancelClick_ = cancel.onClick.Subscribe([self = Engine::ObjectRef<FakeAdWindow>(this)] {
        if (auto* w = self.Get()) w->Cancel();
    });
}

// ShowAd sets Placement and IsRewarded only after CreateWindow has returned, so this relies on
// Start running later than the creation; run any earlier, it would show an empty name and no
// reward marker.
void FakeAdWindow::Start() {
    if (auto* label = placement_.Get()) label->SetText(Placement);
    if (auto* marker = enableWhenRewarded_.Get()) marker->SetActive(IsRewarded);
    secondsLeft_ = countdownSeconds;
    ShowCountdown();
}

void FakeAdWindow::Update() {
    if (secondsLeft_ <= 0.0f) return;
    // Clamped at zero so the last step lands exactly on 0, which is what unlocks the button and
    // stops further updates.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - Engine::Time::unscaledDeltaTime());
    ShowCountdown();
}

// Rounds up and touches the widgets only when the whole second changes. From 3.0 the label reads
// "Watch (3)"; at 2.4 it is still 3, so nothing is done; at 2.0 it becomes "Watch (2)"; at 0.1 it
// shows 1, and only at 0 does it read "Watch" with the button enabled. shownSeconds_ starts at -1,
// so the first call gets through even with a countdown of 0.
void FakeAdWindow::ShowCountdown() {
    const int seconds = static_cast<int>(std::ceil(secondsLeft_));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (auto* button = watch_.Get()) button->SetInteractable(seconds == 0);
    if (auto* label = watchLabel_.Get())
        label->SetText(seconds == 0 ? std::string(WatchText) : std::string(WatchText) + " (" + std::to_string(seconds) + ")");
}

// Does not look at the countdown itself: the wait is enforced by the button's interactable state,
// so a direct call ends the ad at once.
void FakeAdWindow::Watch() { Finish(AdWatchResult::Watched); }
void FakeAdWindow::Cancel() { Finish(AdWatchResult::Closed); }

void FakeAdWindow::Finish(AdWatchResult result) {
    // Taken before the result is set, because setting it can resume the awaiting code, which may
    // destroy this window; after that the window is reached only through this reference. If a
    // result was already given, TrySetResult keeps the first one.
    Engine::ObjectRef<FakeAdWindow> self(this);
    Tcs.TrySetResult(result);
    // The awaiting side may have closed us already.
    if (auto* w = self.Get(); w && !w->IsClosing()) w->Close();
}

// --- Builder

Engine::Task<AdWatchResult> FakeAdWindowBuilder::ShowAd(std::string placement, bool isRewarded) {
    ++adsShown_;
    // This method is not a coroutine, so for an Error outcome the exception leaves the ShowAd call
    // itself and is not stored in a task.
    if (outcomes_) return Engine::FromResult(Decided(outcomes_->NextAd(), placement, isRewarded));
    Engine::TaskCompletionSource<AdWatchResult> tcs;
    FakeAdWindow& window = windowCreator_->CreateWindow<FakeAdWindow>();
    // Only the newest window is remembered; it is the one OpenWindow and ForceCloseAd act on.
    window_ = &window;
    window.Placement = std::move(placement);
    window.IsRewarded = isRewarded;
    window.Tcs = tcs;
    // The window reference reads null by itself once the closed window is gone.
    return tcs.Task();
}

void FakeAdWindowBuilder::ForceCloseAd() {
    if (FakeAdWindow* window = window_.Get()) {
        window->Tcs.TrySetResult(AdWatchResult::Closed);
        if (!window->IsClosing()) window->Close();
    }
    window_ = Engine::ObjectRef<FakeAdWindow>();
}

// --- Banner

void FakeBannerPanel::Awake() {
    ProvidedMono::Awake();
    image_ = GetComponent<Engine::Ui::Image>();
    Size();
    if (auto* image = image_.Get()) {
        // Disabling first hides the image whether or not Destroy takes effect immediately.
        image->SetEnabled(false);
        Engine::Destroy(*image);
    }
}

void FakeBannerPanel::Update() { Size(); }

// Runs every frame so the panel follows changes of screen or layout. The ratio is screen pixels
// per layout unit: a screen 540 wide over a parent 1080 wide gives 0.5, and with the density of
// 163 the size becomes 320 / 0.5 = 640 by 50 / 0.5 = 100. With no parent rect, or a width of zero
// on either side, the size stays as it was, which also avoids dividing by zero.
void FakeBannerPanel::Size() {
    auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&transform());
    auto* parent = rect ? dynamic_cast<Engine::Ui::RectTransform*>(rect->parent()) : nullptr;
    if (!parent || parent->rect().width <= 0 || Engine::Screen::width() <= 0) return;
    const float dpi = ScreenDpi;
    const float ratio = static_cast<float>(Engine::Screen::width()) / parent->rect().width;
    rect->SetSizeDelta({dpi * 320.0f / 163.0f / ratio, dpi * 50.0f / 163.0f / ratio});
}

void FakeBannerProvider::SetImage(bool enabled) {
    // Looked up on each call, so showing or hiding the banner does nothing when no panel provider
    // is bound or no panel exists.
    auto panels = container_->TryResolve<Orvane::Utils::IProvider<FakeBannerPanel>>();
    FakeBannerPanel* panel = panels ? panels->Instance() : nullptr;
    if (!panel) return;
    if (auto* image = panel->image()) image->SetEnabled(enabled);
}

// --- Installer

void FakeAdInstaller::InstallBindings(Engine::Di::Container& container) {
    using namespace Orvane::Advertising;
    container.BindSingle<FakeAdWindowBuilder>();
    // One shared instance matters: the initializer starts it, and the rewarded and interstitial
    // providers ask that same object whether ads are ready.
    container.BindSingle<FakeAdsStatus>();
    // These checks see only what is bound so far, so modules with their own ad back ends have to
    // be installed before this one.
    if (!container.HasBinding<IAdPlatformInitializer>())
        container.Bind<IAdPlatformInitializer>().To<FakeAdInitializer>().AsSingle();
    if (!container.HasBinding<IRevenueEventTracker>())
        container.Bind<IRevenueEventTracker>().To<FakeRevenueTracker>().AsSingle();
    if (!container.HasBinding<IRewardedProvider>()) container.BindInterfacesTo<FakeRewardedProvider>().AsSingle();
    if (!container.HasBinding<IInterstitialProvider>()) container.BindInterfacesTo<FakeInterstitialProvider>().AsSingle();
    if (!container.HasBinding<IBannerProvider>()) container.BindInterfacesTo<FakeBannerProvider>().AsSingle();
}

}  // namespace Veltro::Granulo
