/*
 * Decides whether an ad may be shown and passes the request to the ads service. Start waits for
 * the services to initialise, after which the display conditions are handed over. Interstitials
 * must pass the configuration switch, availability, and a level or install-age test, and a lost
 * life uses up one chance; rewarded videos need only the switch and availability. A refused
 * request still completes its task or calls back with false, so the caller is not left waiting.
 */
#include "game/meta/sdk_bridge/BrakkaProvider.h"

#include "game/flow/modes/GameModesController.h"
#include "game/meta/analytics/LevelIds.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/core/Log.h"
#include "platform/sdk/Brakka.h"

namespace Veltro::Granulo {

namespace {

// A configuration that has not been loaded counts as switched off.
bool UseBrakka() { return BrakkaConfig::Config && BrakkaConfig::Config->useBrakka; }

}  // namespace

void BrakkaProvider::Construct(std::shared_ptr<Modes::GameModesController> gameModesController,
                               std::shared_ptr<DateDataSave> dateDavaSave, std::shared_ptr<Engine::Sdk::IBrakkaAds> ads,
                               std::shared_ptr<Engine::Sdk::IBrakkaLifecycle> lifecycle) {
    gameModesController_ = std::move(gameModesController);
    dateDavaSave_ = std::move(dateDavaSave);
    ads_ = std::move(ads);
    lifecycle_ = std::move(lifecycle);
}

void BrakkaProvider::Start() {
    // The services may finish after this component is gone, so the callback holds an ObjectRef and
    // checks it instead of capturing this.
    lifecycle_->SubscribeOnInitFinishedEvent([self = Engine::ObjectRef<BrakkaProvider>(this)](const auto&) {
        if (auto* provider = self.Get()) provider->BrakkaInitialized();
    });
}

void BrakkaProvider::BrakkaInitialized() {
    Engine::Sdk::InterstitialDisplayConditions conditions;
    conditions.delayInSecondsBeforeFirstInterstitialAd = 1;
    conditions.delayInSecondsBetweenInterstitialAds = 90;
    conditions.maxGamesBetweenInterstitialAds = 3;
    conditions.delayInSecondsBetweenRewardedVideoAndInterstitial = 90;
    conditions.delayInSecondsBeforeSessionFirstInterstitial = -1;
    conditions.delayInSecondsBetweenAppOpenAdAndInterstitial = -1.0f;
    ads_->SetInterstitialAdsDisplayConditions(conditions);
    firstInterstitial = true;
}

int BrakkaProvider::CurrentLevelNumber() const {
    return gameModesController_->CurrentMode()->LevelProvider().CurrentLevelNumber();
}

int BrakkaProvider::CurrentLevelNumberEventId() const {
    return AnalyticsLevelId(gameModesController_->CurrentModeType(), CurrentLevelNumber());
}

bool BrakkaProvider::CanShowInterstitial() const {
    // UseBrakka comes first because it also proves that the configuration dereferenced below
    // exists.
    if (!UseBrakka() || !ads_->IsInterstitialAvailable()) return false;
    // Either condition is enough. With levelsWithoutAds at 5 and zero days since install, id 3 is
    // refused and id 5 passes; after one day id 3 passes too. A Beta level 3 has id 10003 and
    // passes at once.
    return CurrentLevelNumberEventId() >= BrakkaConfig::Config->levelsWithoutAds ||
           dateDavaSave_->DaysAfterInstall() > 0;
}

Engine::Task<void> BrakkaProvider::TryShowInterstitial() {
    if (!CanShowInterstitial()) return Engine::CompletedTask();
    // Checked after the gate, so the flag is used up only by a chance that could have shown an ad;
    // a refused chance leaves it set.
    if (lostLife) {
        lostLife = false;
        return Engine::CompletedTask();
    }
    // The callback holds a copy of the source, which completes the returned task after this method
    // has ended.
    Engine::TaskCompletionSource<void> source;
    ads_->ShowInterstitial([source]() mutable { source.TrySetResult(); }, firstInterstitial);
    firstInterstitial = false;
    return source.Task();
}

void BrakkaProvider::TryShowRewardedVideo(std::function<void(bool)> callback) {
    // The callback is moved only inside this branch, so it is still intact for the refusal below.
    if (ads_->IsRewardedVideoAvailable() && UseBrakka()) {
        ads_->ShowRewardedVideo([callback = std::move(callback)](bool watched) {
            if (callback) callback(watched);
        });
        return;
    }
    Engine::Log::Message("Rewarded video not available.");
    if (callback) callback(false);
}

}  // namespace Veltro::Granulo
