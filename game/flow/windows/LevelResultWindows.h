#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"

namespace Engine {
class GameObject;
class SignalBus;
namespace Ui {
class Button;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Orvane::Wallet {
class IWallet;
}
namespace Orvane::Ui {
class WindowCreator;
}

namespace Veltro::LevelBased {
class LevelCompleteButtonPressedCheck;
}

namespace Veltro::Granulo {

class BrakkaProvider;
class LevelReward;
class MovesController;
class ScoreManager;
class ScoreSave;

// Shown after a completed level: claim the reward, double it with a video, or go on without.
// Each way fires LevelCompleted once and closes the window; later presses do nothing.
class LevelCompletingWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    // Itself, then its level reward.
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck, std::shared_ptr<Engine::SignalBus> signalBus,
                   std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                   Engine::Di::Optional<ScoreManager> scoreManager);

    Engine::ObjectRef<Engine::Ui::Button> nextButton;
    Engine::ObjectRef<Engine::GameObject> coinsMethod;
    Engine::ObjectRef<Engine::GameObject> noCoinsMethod;
    Engine::ObjectRef<Engine::Ui::Button> rvButton;
    Engine::ObjectRef<Engine::Ui::Button> claimButton;
    Engine::ObjectRef<LevelReward> levelReward;
    Engine::ObjectRef<Engine::Ui::Text> scoreLabel;

    void ClaimReward();
    void NextButtonClicked();
    // Not watched: the window stays open with its controls.
    void DoubleReward(bool watched);
    // The video button: asks for a rewarded video and doubles the reward when watched.
    void WatchRewardedVideo();

protected:
    void Start() override;

private:
    void GoOn(int rewardMultiplier);

    std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    std::shared_ptr<ScoreManager> scoreManager_;
    Engine::EventSubscription nextClick_;
    Engine::EventSubscription claimClick_;
    Engine::EventSubscription rvClick_;
    bool done_ = false;
    bool watching_ = false;
};

// Shown after a lost level: a life is paid when it opens (lives on). Closing it fires
// LevelFailed (the level ends and home opens); the retry control closes it and fires
// LevelRestarting instead, or opens the lives store when no life is left.
class LevelFailingWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<Engine::SignalBus> signalBus,
                   Engine::Di::Optional<ScoreManager> scoreManager, Engine::Di::Optional<ScoreSave> scoreSave,
                   Engine::Di::Optional<MovesController> movesController,
                   Engine::Di::Optional<Orvane::Ui::WindowCreator> windowCreator);

    Engine::ObjectRef<Engine::Ui::Button> closeButton;
    Engine::ObjectRef<Engine::Ui::Button> retryButton;
    Engine::ObjectRef<Engine::Ui::Text> titleLabel;
    Engine::ObjectRef<Engine::Ui::Text> scoreLabel;
    Engine::ObjectRef<Engine::Ui::Text> bestLabel;

    void Retry();
    bool Retrying() const { return retrying_; }

protected:
    void Start() override;
    void BeforeClosing() override;

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<ScoreManager> scoreManager_;
    std::shared_ptr<ScoreSave> scoreSave_;
    std::shared_ptr<MovesController> movesController_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    Engine::EventSubscription closeClick_;
    Engine::EventSubscription retryClick_;
    bool retrying_ = false;
};

}  // namespace Veltro::Granulo
