/*
 * Plays the publisher services locally: start-up, ads, analytics events, remote values and
 * privacy. An ad request passes the availability and timing checks, is stamped and counted, and
 * then goes to the presenter, or ends at once without one; a refused request still calls back.
 * Events of every kind go through Keep, which logs, stores and forwards them to the sink.
 * Callbacks may run before the call that took them returns, so callers must be ready for that.
 */
#include "platform/sdk/DesktopBrakka.h"

#include <exception>

#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"

namespace Engine::Sdk {

namespace {

// Lets a callback run only once, whatever the presenter does.
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> callback) {
    // Copies of a std::function each hold their own target, so the copies of this wrapper share
    // one callback through the pointer.
    auto shared = std::make_shared<std::function<void(Args...)>>(std::move(callback));
    return [shared](Args... args) {
        if (!*shared) return;
        // The callback is taken out and the slot emptied before the call, so a second call made
        // from inside it finds nothing and returns.
        auto call = std::move(*shared);
        *shared = nullptr;
        call(args...);
    };
}

// A negative delay or a missing earlier time counts as elapsed. The limit is inclusive: with since
// 100 and 30 seconds, 129.9 is too early and 130 passes.
bool Elapsed(std::optional<double> since, int seconds, double now) {
    return seconds < 0 || !since || now - *since >= seconds;
}

}  // namespace

void BrakkaLifecycle::SubscribeOnInitFinishedEvent(std::function<void(const InitResult&)> callback) {
    if (!callback) return;
    if (initialized_) callback(result_);
    else waiting_.push_back(std::move(callback));
}

void BrakkaLifecycle::FinishInitialization(InitResult result) {
    initialized_ = true;
    result_ = result;
    // The list is moved out first. As initialized_ is already true, a callback that subscribes
    // again runs at once and does not change the vector being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting) callback(result_);
}

DesktopBrakkaAds::DesktopBrakkaAds(BrakkaAdsSettings settings, std::shared_ptr<IClock> clock,
                                   std::shared_ptr<IAdPresenter> presenter)
    : settings_(settings), clock_(std::move(clock)), presenter_(std::move(presenter)) {
    startTime_ = clock_->RealtimeSinceStartup();
}

void DesktopBrakkaAds::SetInterstitialAdsDisplayConditions(const InterstitialDisplayConditions& conditions) {
    conditions_ = conditions;
}

bool DesktopBrakkaAds::ConditionsAllow() const {
    const double now = clock_->RealtimeSinceStartup();
    // This delay counts from construction and applies only until an interstitial has been shown;
    // after that the gap since the last one takes over.
    if (!lastInterstitial_ && conditions_.delayInSecondsBeforeFirstInterstitialAd >= 0 &&
        now - startTime_ < conditions_.delayInSecondsBeforeFirstInterstitialAd)
        return false;
    return Elapsed(lastInterstitial_, conditions_.delayInSecondsBetweenInterstitialAds, now) &&
           Elapsed(lastRewarded_, conditions_.delayInSecondsBetweenRewardedVideoAndInterstitial, now);
}

void DesktopBrakkaAds::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions) {
    auto done = Once<>(std::move(onComplete ? onComplete : [] {}));
    if (!IsInterstitialAvailable() || (!ignoreConditions && !ConditionsAllow())) {
        done();
        return;
    }
    // The stamp is taken when the ad starts, not when it ends, and also under ignoreConditions, so
    // a forced ad restarts the gap.
    lastInterstitial_ = clock_->RealtimeSinceStartup();
    ++interstitialsShown_;
    Present(AdKind::Interstitial, [done](bool) { done(); });
}

void DesktopBrakkaAds::ShowRewardedVideo(std::function<void(bool)> onComplete) {
    auto done = Once<bool>(std::move(onComplete ? onComplete : [](bool) {}));
    if (!IsRewardedVideoAvailable()) {
        done(false);
        return;
    }
    lastRewarded_ = clock_->RealtimeSinceStartup();
    ++rewardedShown_;
    Present(AdKind::Rewarded, [done](bool watched) { done(watched); });
}

void DesktopBrakkaAds::Present(AdKind kind, std::function<void(bool)> done) {
    if (presenter_) presenter_->Present(kind, Once<bool>(std::move(done)));
    else done(kind == AdKind::Interstitial || settings_.rewardedWatched);
}

std::string BrakkaEventLog::ToLine(const LoggedEvent& event) {
    switch (event.kind) {
        case LoggedEvent::Kind::GameStarted: return "started " + event.name;
        case LoggedEvent::Kind::GameFinished: return "finished " + event.name + (event.levelComplete ? " won" : " lost");
        case LoggedEvent::Kind::Custom: break;
    }
    return "event " + event.name;
}

void BrakkaEventLog::Keep(LoggedEvent event) {
    // Built before the event is moved into events_, after which its strings can't be relied on.
    const std::string line = ToLine(event);
    switch (event.kind) {
        case LoggedEvent::Kind::GameStarted: Log::Message("Brakka game started: " + event.name); break;
        case LoggedEvent::Kind::GameFinished:
            Log::Message("Brakka game finished: " + event.name + (event.levelComplete ? " won" : " lost"));
            break;
        case LoggedEvent::Kind::Custom: Log::Message("Brakka event: " + event.name); break;
    }
    // Stored before the sink is tried, so a failed write still leaves the event in memory.
    events_.push_back(std::move(event));
    if (!sink_) return;
    try {
        sink_->AppendLine(line);
    } catch (const std::exception& e) {
        // Analytics never stop the game.
        Log::Warning(std::string("Analytics event not written: ") + e.what());
    }
}

void BrakkaEventLog::OnGameStarted(const std::string& levelId) { Keep({LoggedEvent::Kind::GameStarted, levelId}); }

void BrakkaEventLog::OnGameFinished(bool levelComplete, int score, const std::string& levelId) {
    Keep({LoggedEvent::Kind::GameFinished, levelId, levelComplete, score});
}

void BrakkaEventLog::TrackCustomEvent(const std::string& eventName) { Keep({LoggedEvent::Kind::Custom, eventName}); }

std::optional<std::string> BrakkaRemoteValues::ItemValues(std::string_view key) const {
    // A value set in code wins even when it is an empty string. Text found in a file is returned
    // without being put into items_.
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    std::string text;
    if (Resources::TryLoadText(folder_ + "/" + std::string(key), text)) return text;
    return std::nullopt;
}

void BrakkaPrivacyScreen::ShowPrivacySettings() {
    ++timesShown_;
    Log::Message("Brakka privacy settings: nothing to ask on this platform");
}

}  // namespace Engine::Sdk
