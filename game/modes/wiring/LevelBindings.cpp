/*
 * Binds what a mode needs to prepare and complete a level: sand colours, Alpha's goal and moves,
 * one prepare command per mode, and the signal that skips the home screen. The prepare functions
 * all fill IPrepareCurrentLevelCommand, so a mode's container takes just one of them. Objects that
 * also act at level end are bound first and then registered as listeners under their own ids.
 */
#include "game/modes/wiring/LevelBindings.h"

#include "framework/executable/SequenceBinderExtensions.h"
#include "game/field/checkers/AlphaGoalsLevelCompletingChecker.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldCreator.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/NextBlockCellViewTriangulator.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/flow/commands/LevelCommands.h"
#include "game/flow/ending/LevelEndingListener.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/signals/SignalBus.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/prepare/PrepareCurrentLevelCommands.h"
#include "game/modes/prepare/PreparePorts.h"

namespace Veltro::Granulo {

using Engine::Di::Container;
using LevelBased::IPrepareCurrentLevelCommand;

void BindSandColoring(Container& container) {
    // A provider bound earlier is kept, so one that offers other skins has to be bound before this
    // call.
    if (container.HasBinding<ISandColoringProvider>()) return;
    container.Bind<ISandColoringProvider>()
        .FromMethod([](Container&) { return std::make_shared<DefaultSandColoringProvider>(); })
        .AsSingle();
}

void BindAlphaGoalsAndMoves(Container& container) {
    container.BindSingle<GoalFactory>();
    container.BindInterfacesTo<RemoteGoalFactorProvider>().AsSingle();
    // Both forms are needed: the completing checker resolves IGoalController, while the listener
    // registration below names GoalController.
    container.BindInterfacesAndSelfTo<GoalController>().AsSingle();
    container.BindSingle<GoalStyleProvider>();
    container.BindSingle<MovesController>();
    // The IInitializable contract lets the kernel start the checker, and its own type lets the
    // ending listener below find it. Being single, the checker that was started is also the one
    // told about the ending.
    container.Bind<AlphaGoalsLevelCompletingChecker, Engine::Di::IInitializable>()
        .FromMethod([](Container& c) {
            return std::make_shared<AlphaGoalsLevelCompletingChecker>(c.Resolve<Engine::SignalBus>(),
                                                                      c.Resolve<IGoalController>());
        })
        .AsSingle();
    LevelBased::BindLevelEndingListener<AlphaGoalsLevelCompletingChecker>(
        container, std::string(LevelBased::EndingIds::CompletingChecker.View()));
    LevelBased::BindLevelEndingListener<GoalController>(container, std::string(LevelBased::EndingIds::Goal.View()));
    LevelBased::BindLevelEndingListener<MovesController>(container, std::string(LevelBased::EndingIds::Moves.View()));
}

void BindAlphaPrepare(Container& container) {
    // Each prepare function brings its own input gate binding, so calling two of them on one
    // container would bind the gate twice.
    container.BindInterfacesTo<GameInputGate>().AsSingle();
    container.BindSingle<PrepareCurrentLevelCommandAlpha, IPrepareCurrentLevelCommand>();
}

void BindBetaPrepare(Container& container) {
    container.BindInterfacesTo<GameInputGate>().AsSingle();
    container.BindSingle<PrepareCurrentLevelCommandBeta, IPrepareCurrentLevelCommand>();
}

// The cast to GammaFieldCreator is unchecked, so the container's FieldCreator must really be one;
// another type would be undefined behaviour when used. The result shares ownership with the
// FieldCreator it came from: both contracts lead to one object, and whatever is set through one is
// seen through the other.
void BindGammaPrepare(Container& container) {
    // The mode's field creator is the shaped one.
    container.Bind<GammaFieldCreator>()
        .FromMethod([](Container& c) { return std::static_pointer_cast<GammaFieldCreator>(c.Resolve<FieldCreator>()); })
        .AsSingle();
    container.BindInterfacesTo<GammaLevelPictureSource>().AsSingle();
    container.BindSingle<PrepareCurrentLevelCommandGamma, IPrepareCurrentLevelCommand>();
}

void BindSkippingHome(Container& container) {
    container.BindSingle<LevelBased::SkippingHomeCommand>();
    // The first template argument is the signal, the second the command it runs, which is bound on
    // the line above.
    Orvane::Executable::SequenceBinderExtensions::BindToSignal<SkippingHome, LevelBased::SkippingHomeCommand>(container);
}

}  // namespace Veltro::Granulo
