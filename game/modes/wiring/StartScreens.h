#pragma once
#include <memory>

#include "framework/ui/WindowCreator.h"
#include "framework/utils/Provider.h"
#include "game/field/effects/CountDownView.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/modes/start/LevelStartPorts.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The reading steps before play: the goal explanation and the first-level instructions in
// the mode's window creator, the registered countdown and the interstitial of the registered
// ads provider. A step whose scene piece is not registered completes at once.
class LevelStartScreens final : public ILevelStartScreens {
public:
    using Inject = Engine::Di::Deps<Orvane::Ui::WindowCreator, Modes::ModesOrderController,
                                    Orvane::Utils::IProvider<CountDownView>, Orvane::Utils::IProvider<BrakkaProvider>>;
    LevelStartScreens(std::shared_ptr<Orvane::Ui::WindowCreator> windows,
                      std::shared_ptr<Modes::ModesOrderController> modesOrder,
                      std::shared_ptr<Orvane::Utils::IProvider<CountDownView>> countDown,
                      std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> ads);

    Engine::Task<bool> ShowExplanation() override;
    Engine::Task<void> ShowInstructionsAtFirstLevel() override;
    Engine::Task<void> CountDown() override;
    Engine::Task<void> TryShowInterstitial() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windows_;
    std::shared_ptr<Modes::ModesOrderController> modesOrder_;
    std::shared_ptr<Orvane::Utils::IProvider<CountDownView>> countDown_;
    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> ads_;
};

// The mode's ILevelStartScreens.
void BindLevelStartScreens(Engine::Di::Container& mode);
// Alpha's ILevelStartScreens and the explanation's interstitial; its level-started command
// goes with the other life-cycle commands (BindAlphaFlowCommands).
void BindAlphaStartScreens(Engine::Di::Container& mode);

}  // namespace Veltro::Granulo
