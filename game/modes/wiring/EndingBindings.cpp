/*
 * Binds what has to happen when a level ends: listeners registered under EndingIds, and one ending
 * command for the mode. Services are bound first under their own type and then named again as
 * listeners, so a listener is the object the rest of the mode uses. The Alpha, Beta and Gamma
 * functions fill the same contracts with different classes, so a mode's container takes the set of
 * one mode.
 */
#include "game/modes/wiring/EndingBindings.h"

#include "framework/input/IInputProvider.h"
#include "framework/saves/SaveContext.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/CoroutineProvider.h"
#include "framework/utils/Provider.h"
#include "game/field/input/GammaGameInput.h"
#include "game/flow/ending/LevelEndingCommands.h"
#include "game/flow/ending/LevelEndingListener.h"
#include "game/flow/time/LevelTimeCounterController.h"
#include "game/modes/moves/ReviveController.h"
#include "game/modes/shared/GranuloFeedbacks.h"
#include "tools/time/TickManager.h"
#include "tools/time/TimeCounter.h"

namespace Veltro::Granulo {

using Engine::Di::Container;
using namespace LevelBased;

namespace {
// A string_view does not convert to std::string implicitly, so the ids are copied here.
std::string Id(std::string_view id) { return std::string(id); }

// The scene's drag-and-drop input lets go of the level, when the scene has one.
class ProvidedGammaInputEnding final : public ILevelEndingListener {
public:
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<GammaGameInput>>;
    explicit ProvidedGammaInputEnding(std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> input)
        : input_(std::move(input)) {}
    void OnLevelEnding() override {
        // The instance is asked for at each ending and not kept, so a scene input that appears or
        // goes away later is respected; null means there is nothing to let go of.
        if (GammaGameInput* input = input_->Instance()) input->OnLevelEnding();
    }

private:
    std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> input_;
};

}  // namespace

void BindTickManager(Container& container) {
    // An existing binding wins, so calling this twice adds no second tick manager.
    if (container.HasBinding<Tools::ITickManager>()) return;
    container.BindInterfacesTo<Tools::TickManager>().AsSingle();
}

void BindLevelTimeAndFeedbacks(Container& container) {
    // Each stopwatch its own.
    container.Bind<Tools::ITimeCounter>().To<Tools::TimeCounter>().AsTransient();
    // Bound as itself as well as by interface, because the listener registration below names the
    // concrete class.
    container.BindInterfacesAndSelfTo<LevelTimeCounterController>().AsSingle();
    container.BindSingle<Modes::GranuloFeedbacks>();
    BindLevelEndingListener<LevelTimeCounterController>(container, Id(EndingIds::TimeCounter.View()));
    BindLevelEndingListener<Modes::GranuloFeedbacks>(container, Id(EndingIds::Feedbacks.View()));
}

void BindAlphaRevive(Container& container) {
    // The first argument is the class to create, the others are the contracts it answers to.
    // ReviveController has to be among them, since the listener below and ReviveUsedSource ask for
    // the base type.
    container.BindSingle<ReviveControllerAlpha, ReviveControllerAlpha, ReviveController>();
    BindLevelEndingListener<ReviveController>(container, Id(EndingIds::Revive.View()));
}

void BindBetaRevive(Container& container) {
    container.BindSingle<ReviveController>();
    BindLevelEndingListener<ReviveController>(container, Id(EndingIds::Revive.View()));
}

void BindBetaGravityRamp(Container& container) {
    container.BindSingle<BetaGravityRamp, IGravityRamp>();
    // The listener is the provider itself, not BetaGravityRamp, which only forwards Start. The
    // container must therefore have a binding for GravitySpeedCoefProviderBeta.
    BindLevelEndingListener<GravitySpeedCoefProviderBeta>(container, Id(EndingIds::GravityRamp.View()));
}

void BindAlphaEnding(Container& container) {
    container.BindSingle<LevelEndingCommandAlpha, ILevelEndingCommand>();
}

void BindBetaEnding(Container& container) {
    container.BindSingle<LevelEndingCommandBeta, ILevelEndingCommand>();
}

void BindGammaEnding(Container& container) {
    // The adapter takes the same GameInput id that BindFallingBlockField gives to its own input,
    // so input is let go of under one id in either kind of mode.
    container.Bind<ILevelEndingListener>().WithId(Id(EndingIds::GameInput.View())).To<ProvidedGammaInputEnding>().AsSingle();
    container.BindSingle<LevelEndingCommandGamma, ILevelEndingCommand>();
}

}  // namespace Veltro::Granulo
