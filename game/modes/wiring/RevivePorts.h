#pragma once
#include <memory>

#include "framework/ui/WindowCreator.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/modes/moves/ReviveController.h"
#include "game/modes/moves/TryReviveCommand.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The revive offer as the mode's ReviveWindow: set up for the reason, with the two callbacks.
class ReviveWindowOffer final : public IReviveOffer {
public:
    using Inject = Engine::Di::Deps<Orvane::Ui::WindowCreator>;
    explicit ReviveWindowOffer(std::shared_ptr<Orvane::Ui::WindowCreator> windows) : windows_(std::move(windows)) {}
    void Show(ReviveFailReason reason, std::function<void()> onSuccess, std::function<void()> onReject) override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windows_;
};

// Whether the revive controller still allows a revive on this level.
class ReviveControllerOffer final : public LevelBased::IReviveOffer {
public:
    using Inject = Engine::Di::Deps<ReviveController>;
    explicit ReviveControllerOffer(std::shared_ptr<ReviveController> controller) : controller_(std::move(controller)) {}
    bool CanRevive() const override { return controller_->CanRevive(); }

private:
    std::shared_ptr<ReviveController> controller_;
};

// The flow's revive attempt over TryReviveCommand.
class TryReviveCommandPort final : public LevelBased::ITryReviveCommand {
public:
    using Inject = Engine::Di::Deps<TryReviveCommand>;
    explicit TryReviveCommandPort(std::shared_ptr<TryReviveCommand> command) : command_(std::move(command)) {}
    Engine::Task<bool> Execute() override { return command_->Execute(); }

private:
    std::shared_ptr<TryReviveCommand> command_;
};

// Alpha's revive offer, attempt and its flow ports.
void BindAlphaRevivePorts(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
