#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "game/flow/core/GameModeType.h"
#include "platform/engine/Component.h"

namespace Veltro::Tools::Ui {
class ProgressBar;
}

namespace Veltro::Modes {

class ModesOrderController;

// How far the player is from the previous level of a mode to its next one; at start it
// shows the current step and animates one step on.
class ModeSwitchingProgressView final : public Engine::Component, public Orvane::Core::Injectable<ModeSwitchingProgressView> {
public:
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController);

    void Setup(Tools::Ui::ProgressBar& progressBar, GameModeType gameModeType);

protected:
    void Start() override;

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
    Engine::ObjectRef<Tools::Ui::ProgressBar> progressBar_;
    GameModeType gameModeType_ = GameModeType::Alpha;
};

}  // namespace Veltro::Modes
