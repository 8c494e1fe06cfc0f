/*
 * Holds the settings, saved state and small services that decide whether an interstitial may show
 * and when an ad was last seen. On initialise InterstitialConfig pushes its enabled switch into
 * the availability controller, which the facade then reads through the provider interface.
 * AdCapping combines the cappings in that config with the view history of AdsInfoProvider, whose
 * times come from TimeProvider, so capping depends on views being registered. AdDisabler stands
 * apart: its flag comes from the save.
 */
#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/advertising/AdInterfaces.h"
#include "framework/saves/Saveable.h"
#include "platform/clock/Clock.h"
#include "platform/di/Container.h"

namespace Orvane::Advertising {

// Loaded from "Settings/Advertising/InterstitialConfig".
struct PlacementsCappingSetup {
    std::vector<std::string> PlacementsGroup;
    float TimeCapping = 0.0f;  // seconds

    // The quoted names are the keys given to the visitor and are separate from the member names,
    // so renaming a member alone leaves the settings format unchanged.
    template <class V>
    void Visit(V& v) {
        v("PlacementsGroup", PlacementsGroup);
        v("TimeCapping", TimeCapping);
    }
};

struct GeneralInterstitialConfig {
    bool InterstitialsEnabled = true;
    // Lowest level that passes, inclusive: with 5, level 4 is refused and level 5 is allowed. The
    // default 0 lets every non-negative level through.
    int LevelToShowAd = 0;
    float GlobalTimeCapping = 0.0f;  // seconds
    std::vector<PlacementsCappingSetup> SpecificCappings;

    template <class V>
    void Visit(V& v) {
        v("InterstitialsEnabled", InterstitialsEnabled);
        v("LevelToShowAd", LevelToShowAd);
        v("GlobalTimeCapping", GlobalTimeCapping);
        v("SpecificCappings", SpecificCappings);
    }
};

struct InterstitialConfigData {
    static constexpr const char* TypeName = "InterstitialConfig";
    GeneralInterstitialConfig General;

    template <class V>
    void Visit(V& v) {
        v("General", General);
    }
};

// The interstitial gating settings; on initialise applies the enabled switch as the default.
class InterstitialConfig final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<IInterstitialsAvailabilityController>;
    // Inject names the controller only, so general would keep its defaults if the container built
    // this; the installer calls the constructor itself to pass the loaded settings.
    InterstitialConfig(std::shared_ptr<IInterstitialsAvailabilityController> controller, GeneralInterstitialConfig general = {})
        : General(std::move(general)), controller_(std::move(controller)) {}

    GeneralInterstitialConfig General;

    // Overwrites whatever the controller holds, so a Toggle made before this call is lost.
    void Initialize() override { controller_->ApplyDefault(General.InterstitialsEnabled); }

private:
    std::shared_ptr<IInterstitialsAvailabilityController> controller_;
};

class InterstitialsAvailabilityController final : public IInterstitialsAvailabilityProvider,
                                                  public IInterstitialsAvailabilityController {
public:
    using Contracts = std::tuple<IInterstitialsAvailabilityProvider, IInterstitialsAvailabilityController>;
    bool IsAvailable() const override { return isAvailable_; }
    void Toggle(bool available) override { isAvailable_ = available; }
    // Same effect as Toggle: the last call of either wins.
    void ApplyDefault(bool available) override { isAvailable_ = available; }

private:
    // False until the config is initialised or someone toggles it, so interstitials are held back
    // during start-up.
    bool isAvailable_ = false;
};

struct AdDisableSaveData : Saves::SaveRecord<AdDisableSaveData> {
    bool ShouldDisable = false;
    template <class V>
    void Visit(V& v) {
        v("ShouldDisable", ShouldDisable);
    }
};

// The saved "remove ads" switch (save id "AdDisabler").
class AdDisabler final : public IAdDisabler, public Saves::SaveableComponent<AdDisableSaveData> {
public:
    using Contracts = std::tuple<IAdDisabler>;
    static constexpr const char* Id = "AdDisabler";

    Engine::Event<>& AdsDisabled() override { return adsDisabled_; }
    bool ShouldDisableAds() const override { return shouldDisableAds_; }
    void RemoveAds() override;

    std::string SaveId() const override { return Id; }
    AdDisableSaveData Serialize() const override;
    // Sets the flag without raising AdsDisabled, so a listener that needs the loaded state must
    // read ShouldDisableAds.
    void Deserialize(const AdDisableSaveData& record) override { shouldDisableAds_ = record.ShouldDisable; }

private:
    bool shouldDisableAds_ = false;
    Engine::Event<> adsDisabled_;
};

class TimeProvider final : public ITimeProvider {
public:
    using Inject = Engine::Di::Deps<Engine::IClock>;
    explicit TimeProvider(std::shared_ptr<Engine::IClock> clock) : clock_(std::move(clock)) {}
    // UTC keeps the intervals between views unaffected by time zone or daylight saving changes.
    TimePoint CurrentTime() const override { return clock_->UtcNow(); }

private:
    std::shared_ptr<Engine::IClock> clock_;
};

// In memory only; keeps the 32 newest views.
class AdsInfoProvider final : public IAdsInfoProvider {
public:
    static constexpr std::size_t MaxEntries = 32;
    using Inject = Engine::Di::Deps<ITimeProvider>;
    explicit AdsInfoProvider(std::shared_ptr<ITimeProvider> timeProvider) : timeProvider_(std::move(timeProvider)) {}

    TimePoint LastAdWatchTime() const override;
    TimePoint LastAdWatchTime(const std::string& placement) const override;
    TimeSpan TimeSinceLastAdWatched() const override { return Since(LastAdWatchTime()); }
    TimeSpan TimeSinceLastAdWatched(const std::string& placement) const override {
        return Since(LastAdWatchTime(placement));
    }
    void RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) override;

    // A reference to the live list: registering another view can change it or move its elements,
    // so copy what must be kept.
    const std::vector<AdInfo>& AdInfos() const { return adInfos_; }

private:
    TimeSpan Since(TimePoint time) const;

    std::shared_ptr<ITimeProvider> timeProvider_;
    std::vector<AdInfo> adInfos_;
};

// Per-placement-group and global time capping of interstitials.
class AdCapping final : public IAdCapping {
public:
    using Inject = Engine::Di::Deps<InterstitialConfig, IAdsInfoProvider>;
    AdCapping(std::shared_ptr<InterstitialConfig> config, std::shared_ptr<IAdsInfoProvider> adsInfo)
        : config_(std::move(config)), adsInfo_(std::move(adsInfo)) {}

    bool IsCapped(const std::string& placement) const override;

private:
    bool IsSpecificCapped(const std::string& placement) const;
    bool IsGlobalCapped() const;

    // Points to the shared config object instead of a copy of its cappings, so later changes to
    // General are visible here.
    std::shared_ptr<InterstitialConfig> config_;
    std::shared_ptr<IAdsInfoProvider> adsInfo_;
};

}  // namespace Orvane::Advertising
