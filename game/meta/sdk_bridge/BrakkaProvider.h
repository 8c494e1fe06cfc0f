#pragma once
#include <functional>
#include <memory>

#include "framework/utils/ProvidedMono.h"
#include "platform/tasks/Task.h"

namespace Engine::Sdk {
class IBrakkaAds;
class IBrakkaLifecycle;
}  // namespace Engine::Sdk

namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

struct DateDataSave;

// The game's bridge to the publisher services for interstitials and rewarded videos.
class BrakkaProvider : public Orvane::Utils::ProvidedMono<BrakkaProvider> {
public:
    void Construct(std::shared_ptr<Modes::GameModesController> gameModesController,
                   std::shared_ptr<DateDataSave> dateDavaSave, std::shared_ptr<Engine::Sdk::IBrakkaAds> ads,
                   std::shared_ptr<Engine::Sdk::IBrakkaLifecycle> lifecycle);

    // Completes when the ad has ended, or at once when none is shown.
    Engine::Task<void> TryShowInterstitial();
    // callback(watched); false at once when no video can be shown.
    void TryShowRewardedVideo(std::function<void(bool)> callback);
    bool CanShowInterstitial() const;
    void PlayerLostLife(bool lost) { lostLife = lost; }

    int CurrentLevelNumber() const;
    // The analytics level id: plus 10000 in Beta.
    int CurrentLevelNumberEventId() const;

    // Set by the revive methods when a life was spent: the next interstitial chance passes.
    bool lostLife = false;
    bool firstInterstitial = true;

    // Passes the display conditions; the start-up callback of the services.
    void BrakkaInitialized();

protected:
    void Start() override;

private:
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<DateDataSave> dateDavaSave_;
    std::shared_ptr<Engine::Sdk::IBrakkaAds> ads_;
    std::shared_ptr<Engine::Sdk::IBrakkaLifecycle> lifecycle_;
};

}  // namespace Veltro::Granulo
