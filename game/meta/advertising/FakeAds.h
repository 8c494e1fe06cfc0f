#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "framework/advertising/AdInterfaces.h"
#include "framework/core/Modules.h"
#include "framework/ui/Window.h"
#include "framework/utils/ProvidedMono.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Orvane::Ui {
class WindowCreator;
}
namespace Engine::Sdk {
class IAdOutcomes;
}

namespace Veltro::Granulo {

using Orvane::Advertising::AdWatchResult;

// Ads become ready a few seconds of real time after the platform starts.
class FakeAdsStatus : public std::enable_shared_from_this<FakeAdsStatus> {
public:
    float initDelay = 4.0f;
    bool IsReady() const { return isReady_; }
    void Start();

    // The last started status, for tools.
    static std::shared_ptr<FakeAdsStatus> EditorInstance() { return editorInstance_.lock(); }

private:
    bool isReady_ = false;
    inline static std::weak_ptr<FakeAdsStatus> editorInstance_;
};

// A full-screen stand-in ad: the placement name, a rewarded marker, watch and cancel. The
// ad "plays" for a countdown of real time first: the watch button can be pressed once it has
// run out, the cancel button (closing the ad unwatched) at any time.
class FakeAdWindow : public Orvane::Ui::Window {
public:
    static constexpr const char* WatchText = "Watch";

    std::string Placement;
    bool IsRewarded = false;
    Engine::TaskCompletionSource<AdWatchResult> Tcs;
    float countdownSeconds = 3.0f;

    void Watch();
    void Cancel();
    // Wiring of the template.
    void SetView(Engine::Ui::Text& placement, Engine::GameObject& enableWhenRewarded, Engine::Ui::Button& watch,
                 Engine::Ui::Button& cancel, Engine::Ui::Text* watchLabel = nullptr);
    float SecondsLeft() const { return secondsLeft_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Finish(AdWatchResult result);
    void ShowCountdown();

    Engine::ObjectRef<Engine::Ui::Text> placement_;
    Engine::ObjectRef<Engine::GameObject> enableWhenRewarded_;
    Engine::ObjectRef<Engine::Ui::Button> watch_;
    Engine::ObjectRef<Engine::Ui::Text> watchLabel_;
    Engine::EventSubscription watchClick_;
    Engine::EventSubscription cancelClick_;
    float secondsLeft_ = 0.0f;
    int shownSeconds_ = -1;
};

// Opens the fake ad window and waits for its result. With an outcome source (headless runs)
// no window opens: the source decides at once how the ad ends, and an Error outcome fails
// the ad as a broken back end would.
class FakeAdWindowBuilder {
public:
    using Inject = Engine::Di::Deps<Orvane::Ui::WindowCreator, Engine::Di::Optional<Engine::Sdk::IAdOutcomes>>;
    explicit FakeAdWindowBuilder(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                                 std::shared_ptr<Engine::Sdk::IAdOutcomes> outcomes = nullptr)
        : windowCreator_(std::move(windowCreator)), outcomes_(std::move(outcomes)) {}

    Engine::Task<AdWatchResult> ShowAd(std::string placement, bool isRewarded);
    // Completes an open fake ad with Closed and closes it.
    void ForceCloseAd();
    FakeAdWindow* OpenWindow() const { return window_.Get(); }
    // Ads asked for so far.
    int AdsShown() const { return adsShown_; }

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Engine::Sdk::IAdOutcomes> outcomes_;
    Engine::ObjectRef<FakeAdWindow> window_;
    int adsShown_ = 0;
};

class FakeAdInitializer final : public Orvane::Advertising::IAdPlatformInitializer {
public:
    using Inject = Engine::Di::Deps<FakeAdsStatus>;
    explicit FakeAdInitializer(std::shared_ptr<FakeAdsStatus> status) : status_(std::move(status)) {}
    void Start() override { status_->Start(); }

private:
    std::shared_ptr<FakeAdsStatus> status_;
};

class FakeRewardedProvider final : public Orvane::Advertising::IRewardedProvider {
public:
    using Contracts = std::tuple<Orvane::Advertising::IRewardedProvider>;
    using Inject = Engine::Di::Deps<FakeAdWindowBuilder, FakeAdsStatus>;
    FakeRewardedProvider(std::shared_ptr<FakeAdWindowBuilder> builder, std::shared_ptr<FakeAdsStatus> status)
        : builder_(std::move(builder)), status_(std::move(status)) {}

    bool HasRewardedVideos() const override { return status_->IsReady(); }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return status_->IsReady(); }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed_; }
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override {
        return builder_->ShowAd(std::move(placement), true);
    }

private:
    std::shared_ptr<FakeAdWindowBuilder> builder_;
    std::shared_ptr<FakeAdsStatus> status_;
    Engine::Event<bool> changed_;
};

class FakeInterstitialProvider final : public Orvane::Advertising::IInterstitialProvider {
public:
    using Contracts = std::tuple<Orvane::Advertising::IInterstitialProvider>;
    using Inject = Engine::Di::Deps<FakeAdWindowBuilder, FakeAdsStatus>;
    FakeInterstitialProvider(std::shared_ptr<FakeAdWindowBuilder> builder, std::shared_ptr<FakeAdsStatus> status)
        : builder_(std::move(builder)), status_(std::move(status)) {}

    bool HasInterstitialVideos() const override { return status_->IsReady(); }
    bool HasInterstitialAndNotCapped(const std::string&) const override { return status_->IsReady(); }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return changed_; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override {
        return builder_->ShowAd(std::move(placement), false);
    }

private:
    std::shared_ptr<FakeAdWindowBuilder> builder_;
    std::shared_ptr<FakeAdsStatus> status_;
    Engine::Event<bool> changed_;
};

class FakeRevenueTracker final : public Orvane::Advertising::IRevenueEventTracker {
public:
    Engine::Event<const Orvane::Advertising::AdRevenueInfo&>& RevenueReceived() override { return revenue_; }

private:
    Engine::Event<const Orvane::Advertising::AdRevenueInfo&> revenue_;
};

// A placeholder panel the size of a phone banner; its image is removed as on a device.
class FakeBannerPanel : public Orvane::Utils::ProvidedMono<FakeBannerPanel> {
public:
    Engine::Ui::Image* image() const { return image_.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Size();
    Engine::ObjectRef<Engine::Ui::Image> image_;
};

class FakeBannerProvider final : public Orvane::Advertising::IBannerProvider {
public:
    using Contracts = std::tuple<Orvane::Advertising::IBannerProvider>;
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit FakeBannerProvider(Engine::Di::Container& container) : container_(&container) {}
    void ShowBanner() override { SetImage(true); }
    void HideBanner() override { SetImage(false); }

private:
    void SetImage(bool enabled);
    Engine::Di::Container* container_;
};

// Module "FakeAd": every ad back end nothing else provided.
class FakeAdInstaller final : public Orvane::Core::ModuleInstaller {
public:
    std::string Name() const override { return "FakeAd"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

// The fake ad window's template: a dimmed backdrop and a rounded card with an ad badge,
// the placement name, a reward marker and the watch and cancel buttons.
Engine::GameObject& BuildFakeAdWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Granulo
