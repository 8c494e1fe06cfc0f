#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
namespace Ui {
class Button;
}
}  // namespace Engine
namespace Orvane::Ui {
class WindowCreator;
}

namespace Veltro::Granulo {

class BrakkaProvider;

// An interstitial before play goes on.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    // Completes when the ad has ended, or at once when none is shown.
    virtual Engine::Task<void> TryShowInterstitial() = 0;
};

// Through the publisher bridge; at once while no bridge is registered.
class BrakkaInterstitialAds final : public IInterstitialAds {
public:
    using Contracts = std::tuple<IInterstitialAds>;
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<BrakkaProvider>>;
    explicit BrakkaInterstitialAds(std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka)
        : brakka_(std::move(brakka)) {}
    Engine::Task<void> TryShowInterstitial() override;

private:
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
};

// What the level asks, before the goal-mode level starts: play closes it after an
// interstitial, home marks the choice before the leave-for-home action closes it.
class GoalExplanationWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<IInterstitialAds> brakka);
    void InjectFrom(Engine::Di::Container& container) override { container.Inject(*this); }

    Engine::ObjectRef<Engine::Ui::Button> playButton;
    Engine::ObjectRef<Engine::Ui::Button> homeButton;

    // One interstitial, then the close; a second press while it shows does nothing.
    void ShowAdAndClose();
    void PressHome() { wasHomePressed_ = true; }
    bool WasHomePressed() const { return wasHomePressed_; }

protected:
    void Awake() override;

private:
    static Engine::Task<void> AdThenClose(Engine::ObjectRef<GoalExplanationWindow> self,
                                          std::shared_ptr<IInterstitialAds> ads);

    std::shared_ptr<IInterstitialAds> brakka_;
    bool wasHomePressed_ = false;
    bool closingAfterAd_ = false;
    Engine::EventSubscription playClick_;
    Engine::EventSubscription homeClick_;
};

// Opens the explanation and answers, once it closes, true to go on or false after home.
Engine::Task<bool> ShowGoalExplanation(Orvane::Ui::WindowCreator& windowCreator);

inline constexpr const char* GoalExplanationWindowPath = "Windows/GoalExplanationWindow";

// A dimmed backdrop and a rounded card: the title, the goal in its colour, a big play
// button and a rounded home button. `leaveForHome` puts the leave-for-home action on the home
// button. Sprites may be null (plain quads).
Engine::GameObject& BuildGoalExplanationWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                               bool leaveForHome = true);
void RegisterGoalExplanationWindowTemplate(const Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Granulo
