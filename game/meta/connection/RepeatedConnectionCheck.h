#pragma once
#include <memory>

#include "framework/utils/Provider.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"

namespace Veltro::Granulo {

class CheckConnectionPopup;
class ConnectionChecker;
class PauseController;

// Every few seconds of game time checks the connection; while offline holds a pause
// lock and shows the popup, which stays until the player closes it.
class RepeatedConnectionCheck final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<ConnectionChecker, PauseController, Orvane::Utils::IProvider<CheckConnectionPopup>>;
    RepeatedConnectionCheck(std::shared_ptr<ConnectionChecker> connectionChecker,
                            std::shared_ptr<PauseController> pauseController,
                            std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider);

    int seconds = 3;

    // Starts the check loop; it runs until this object goes.
    void Initialize() override;

private:
    std::shared_ptr<ConnectionChecker> connectionChecker_;
    std::shared_ptr<PauseController> pauseController_;
    std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider_;
    Engine::CancellationSource life_;
};

}  // namespace Veltro::Granulo
