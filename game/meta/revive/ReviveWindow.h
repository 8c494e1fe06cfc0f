#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Orvane::Ui {
class WindowCreator;
}
namespace Orvane::Wallet {
class IWallet;
}
namespace Veltro::Modes {
class GameModesController;
}

namespace Veltro::Granulo {

class BrakkaProvider;
class ReviveMethod;

// Offers one revive after a failed level: one of four panels chosen by remote configuration.
// OnSuccess runs once for a revive; a close without one runs OnReject.
class ReviveWindow : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    enum class FailReason { Space = 0, Moves = 1 };

    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                   std::shared_ptr<Modes::GameModesController> gameModesController);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<ReviveMethod> rvMethod;
    Engine::ObjectRef<ReviveMethod> coinsMethod;
    Engine::ObjectRef<ReviveMethod> noLivesMethod;
    Engine::ObjectRef<ReviveMethod> noBrakkaMethod;

    std::function<void()> OnReject;
    std::function<void()> OnSuccess;

    std::string Placement() const { return "Revive"; }
    FailReason GetFailReason() const { return failReason_; }
    ReviveMethod* CurrentMethod() const { return currentMethod_.Get(); }
    bool WasRevived() const { return wasRevived_; }

    void Setup(FailReason reason);
    void SetupTitle(FailReason reason);
    void Revive() { ActionResult(true); }
    // The base close, then OnReject unless revived.
    void Close() override;
    // Gives the revive up: closes (OnReject first), then fires LevelRestarting on the current mode's bus.
    void RestartLevel();

private:
    void ActionResult(bool result);

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    bool wasRevived_ = false;
    bool rejected_ = false;
    FailReason failReason_ = FailReason::Space;
    Engine::ObjectRef<ReviveMethod> currentMethod_;
    Engine::EventSubscription actionResult_;
};

}  // namespace Veltro::Granulo
