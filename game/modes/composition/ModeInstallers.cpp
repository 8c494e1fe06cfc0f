/*
 * Builds the container tree for the three game modes and fills each container with its services.
 * InstallModeTree makes a shared parent under the project and one child per mode, so the modes
 * share what the parent binds and keep their own field, levels, windows and signals. Alpha and
 * Beta extend the list in GranuloInstaller, while Gamma writes out its own. Most calls only
 * register how to build a service, so the order of bindings matters mainly where one is made at
 * once or needs the signal bus.
 */
#include "game/modes/composition/ModeInstallers.h"

#include "framework/debug_panel/DebugOptions.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModesOrderController.h"
#include "platform/sdk/Brakka.h"
#include "framework/utils/ObjectFactory.h"
#include "framework/utils/SettingsBinding.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/DeepSearchPathFinder.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldCreator.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/checkers/LevelFailingChecker.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/NextBlockCellViewTriangulator.h"
#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/effects/CountDownView.h"
#include "game/field/input/GammaGameInput.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/flow/areas/Areas.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/ModeSteps.h"
#include "game/flow/levels/LevelBuilder.h"
#include "game/flow/levels/LevelOrderProvider.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/modes/ModesInstaller.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/commands/LevelLifeCycleBindings.h"
#include "game/flow/debug/ModeDebugBindings.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"
#include "game/meta/analytics/LevelSurvey.h"
#include "game/meta/analytics/ShopAnalyticsEventRouter.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "game/modes/beta/BetaProviders.h"
#include "game/modes/composition/Bindings.h"
#include "game/modes/composition/DebugOptionInstallers.h"
#include "game/modes/composition/GameModes.h"
#include "game/modes/composition/HasPlayedBothModesProvider.h"
#include "game/modes/gamma/GammaProviders.h"
#include "game/modes/levels/GranuloLevelProvider.h"
#include "game/modes/lives/LivesInstaller.h"
#include "game/modes/moves/ReviveController.h"
#include "game/modes/rewards/WalletHooksInstaller.h"
#include "game/modes/shared/GranuloFeedbacks.h"
#include "game/modes/start/LevelStartedCommands.h"
#include "game/modes/tutorials/PointerHandInput.h"
#include "game/modes/wiring/AnalyticsBindings.h"
#include "game/modes/wiring/EndingBindings.h"
#include "game/modes/wiring/FieldBindings.h"
#include "game/modes/wiring/FlowCommands.h"
#include "game/modes/wiring/RevivePorts.h"
#include "game/modes/wiring/StartPorts.h"
#include "game/modes/wiring/StartScreens.h"
#include "game/modes/wiring/WindowPorts.h"
#include "game/modes/wiring/LevelBindings.h"
#include "game/shop/installer/ShopInstaller.h"
#include "game/shop/model/IShop.h"
#include "platform/signals/SignalInstaller.h"
#include "tools/tutorial/TutorialHand.h"
#include "game/field/effects/LevelPaletteSettings.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;
using Modes::GameModeType;
using Orvane::Utils::FromResourceSettings;

// Loads T as a settings asset from the given resource folder; the folder decides whether modes
// share the asset or each have their own.
template <class T>
void BindSettings(Container& container, const std::string& folder) {
    FromResourceSettings(container.Bind<T>(), folder);
}

// Adapts the order controller to the palette's interface. The level is asked for on each call, not
// stored, so the palette follows the player's progress.
class PaletteTotalLevel final : public IPaletteLevelSource {
public:
    explicit PaletteTotalLevel(std::shared_ptr<Modes::ModesOrderController> order) : order_(std::move(order)) {}
    int GetTotalCurrentLevel() const override { return order_->GetTotalCurrentLevel(); }

private:
    std::shared_ptr<Modes::ModesOrderController> order_;
};

// Bound for the mode's views; nothing reads it yet.
void BindLevelPalette(Container& container) {
    container.Bind<LevelPaletteSettings>()
        .FromMethod([](Container& c) {
            // The data comes from the shared folder, so the modes use the same palette data,
            // though each mode container binds its own LevelPaletteSettings.
            return std::make_shared<LevelPaletteSettings>(
                Engine::LoadSettings<LevelPaletteData>(SharedSettingsFolder),
                std::make_shared<PaletteTotalLevel>(c.Resolve<Modes::ModesOrderController>()));
        })
        .AsSingle();
}

// Gives the mode container its own window creator, which the mode object takes through its Inject
// list, and the window list that goes with it.
void BindWindows(Container& container, const std::string& folder) {
    container.BindSingle<Orvane::Ui::WindowCreator>();
    BindWindowSettings(container, folder);
}

// Field pieces shared by the three mode lists.
void BindFieldBasics(Container& container) {
    container.BindSingle<FieldProvider>();
    container.Bind<DeepSearchPathFinder>()
        .FromMethod([](Container&) { return std::make_shared<DeepSearchPathFinder>(); })
        .AsSingle();
    BindProvider<FieldView>(container);
    container.Bind<NextBlockCellViewTriangulator>()
        .FromMethod([](Container& c) {
            // The triangulator gets the settings by reference, so both go into one pair and the
            // result shares the pair's ownership: the settings live at least as long as the
            // triangulator. Returning the plain triangulator pointer would drop that tie.
            auto settings = c.Resolve<FieldSettings>();
            auto triangulator = std::make_shared<NextBlockCellViewTriangulator>(*settings);
            auto holder = std::make_shared<std::pair<std::shared_ptr<FieldSettings>, std::shared_ptr<NextBlockCellViewTriangulator>>>(
                settings, triangulator);
            return std::shared_ptr<NextBlockCellViewTriangulator>(holder, triangulator.get());
        })
        .AsSingle();
    container.Bind<LevelFailingChecker, Engine::Di::IInitializable>()
        .FromMethod([](Container& c) {
            // The signal bus is resolved from the container that makes the checker, which for a
            // mode is the bus installed by ModeContainer.
            return std::make_shared<LevelFailingChecker>(c.Resolve<Engine::SignalBus>(), c.Resolve<FieldProvider>());
        })
        .AsSingle();
}

// TCreator must derive from FieldCreator. It is bound under the base type alone, so code that asks
// for a FieldCreator gets the mode's variant without knowing which it is.
template <class TCreator>
void BindFieldCreator(Container& container) {
    container.Bind<FieldCreator>()
        .FromMethod([](Container& c) {
            auto pool = c.Resolve<CellPool>();
            auto creator = std::make_shared<TCreator>(*pool, c.Resolve<DeepSearchPathFinder>());
            // The creator receives the pool by reference, so the pair keeps the pool for it. The
            // pool stands first because a pair destroys its second member first, and the creator
            // must go before the pool.
            auto holder = std::make_shared<std::pair<std::shared_ptr<CellPool>, std::shared_ptr<FieldCreator>>>(pool, creator);
            return std::shared_ptr<FieldCreator>(holder, creator.get());
        })
        .AsSingle();
}

void BindModeUtilities(Container& container, GameModeType type) {
    // The container hands out shared pointers, so the enum value is wrapped in one; services of
    // the mode can then inject the mode type.
    container.Bind<GameModeType>().FromInstance(std::make_shared<GameModeType>(type));
    container.BindSingle<Modes::ModeContextHolder>();
    container.BindSingle<Orvane::Utils::DiFactory>();
}

// The type argument must match the one built into TMode, as AlphaGameMode goes with
// GameModeType::Alpha. Nothing checks this, and a mismatch would make the injected type differ
// from what the mode object reports.
template <class TMode>
void BindGameMode(Container& container, GameModeType type) {
    container.BindSingle<TMode, Modes::GameMode>();
    BindModeUtilities(container, type);
}

// Binds all that a mode needs to choose, build and order its levels. TData is the mode's level
// data. TSettings must convert to both LevelBasedSettings<> and LevelBasedSettings<TData>, since
// one settings object is bound under all three types.
template <class TData, class TSettings>
void InstallLevelBased(Container& container, const std::string& folder) {
    using namespace LevelBased;
    container.BindSingle<LevelBuilder<TData>, ILevelBuilder<TData>>();
    // One object stands behind all four contracts, so a switch made through ILevelSwitcher is seen
    // at once by readers of ILevelProvider. Separate bindings would give each contract its own
    // progress.
    container.Bind<LevelProvider<TData>, ILevelProvider, IModeLevelProvider<TData>, ILevelSwitcher>()
        .template To<LevelProvider<TData>>()
        .AsSingle();
    container.BindInterfacesTo<GranuloLevelProvider<TData>>().AsSingle();
    container.BindInterfacesTo<LevelOrderProvider>().AsSingle();
    container.BindInterfacesTo<LevelConfigProvider<TData>>().AsSingle();
    container.BindSingle<PrefabLevelsValidator, ILevelsValidator>();
    FromResourceSettings(container.Bind<TSettings, LevelBasedSettings<>, LevelBasedSettings<TData>>(), folder);
    container.BindSingle<LevelsRandomOrderProvider>();
    // Needs the mode's signal bus, which ModeContainer installs before any mode installer runs.
    DeclareModeLevelSignals(container);
    // The entry and exit steps clean the level parent up through this provider.
    BindProvider<ILevelParentCleanUp>(container);
    // These two supply the enter and exit commands listed in the mode object's Inject.
    container.BindSingle<ExitModeCommand, Modes::IExitModeCommand>();
    container.BindSingle<EnterModeCommand, Modes::IEnterModeCommand>();
}

// The survey panels of the result windows read the total level.
class SurveyTotalLevel final : public ITotalLevel {
public:
    using Contracts = std::tuple<ITotalLevel>;
    using Inject = Engine::Di::Deps<Modes::ModesOrderController>;
    explicit SurveyTotalLevel(std::shared_ptr<Modes::ModesOrderController> order) : order_(std::move(order)) {}
    int GetTotalCurrentLevel() const override { return order_->GetTotalCurrentLevel(); }

private:
    std::shared_ptr<Modes::ModesOrderController> order_;
};

// The level survey's answer and controller, and the mode's analytics router.
template <class TRouter>
void BindModeAnalytics(Container& container) {
    container.BindSingle<LevelSurveySaveable>();
    container.BindSingle<LevelSurveyController>();
    container.BindInterfacesTo<TRouter>().AsSingle();
}

// A mode's own bus: its level signals are fired there.
Container& ModeContainer(Container& parent, const std::string& name) {
    // Lookups go from child to parent, so the mode sees the shared services, while a signal fired
    // on its own bus does not reach the other modes.
    Container& mode = parent.CreateChild(name);
    mode.Install<Engine::SignalBusInstaller>();
    return mode;
}

}  // namespace

// Binds what the modes have in common: the cell pool, the score save, the field settings, the shop
// and the lives. A service moved from here into a mode installer would become a separate instance
// for each mode.
void GranuloParentInstaller::InstallBindings(Container& container) {
    // The pool is created right here, during installation, and not on first use, so its size is
    // already settled when the first mode asks for it.
    container.Bind<CellPool>().FromInstance(std::make_shared<CellPool>(SharedCellPoolSize));
    BindSave<ScoreSave>(container);
    BindSettings<FieldUpdateSettings>(container, SharedSettingsFolder);
    BindSettings<FieldSettings>(container, SharedSettingsFolder);
    // CellAnimationSettings is bound only after this, which works because the factory body runs
    // when the triangulator is resolved.
    container.Bind<FieldCellViewTriangulator>()
        .FromMethod([](Container& c) { return std::make_shared<FieldCellViewTriangulator>(*c.Resolve<CellAnimationSettings>()); })
        .AsSingle();
    BindSettings<CellAnimationSettings>(container, SharedSettingsFolder);
    container.Install<ShopInstaller>();
    container.BindSingle<HasPlayedBothModesProvider>();
    container.BindInterfacesTo<ShopAnalyticsEventRouter>().AsSingle();
    container.Install<LivesInstaller>();
    container.BindInterfacesTo<SurveyTotalLevel>().AsSingle();
    BindRoutineRunner(container);
    BindSandColoring(container);
    BindTickManager(container);
}

// The common list of Alpha and Beta, which both call it before adding their own bindings. Gamma
// does not use it, so a service that all three modes need must be added there as well or moved to
// a shared helper.
void GranuloInstaller::InstallBindings(Container& container) {
    BindWindows(container, SettingsFolder());
    BindFieldBasics(container);
    BindFieldCreator<FieldCreator>(container);
    BindProvider<FieldTextureRectProvider>(container);
    BindSettings<ScoreSettings>(container, SharedSettingsFolder);
    BindProvider<CountDownView>(container);
    BindProvider<BlockLandAnimation>(container);
    BindFallingBlockField(container);
    BindLevelTimeAndFeedbacks(container);
    BindModeWindows(container);
    BindFallingBlockStartField(container);
    // Alpha and Beta each have their own version of this step, so what gets bound here depends on
    // the mode being installed.
    Revive(container);
    BindLevelPalette(container);
    container.Install<LevelRewardInstaller>();
    container.BindSingle<LevelBased::LevelCompleteButtonPressedCheck>();
    // The scene's tutorial hand, for the first level's control lessons.
    BindProvider<Tools::TutorialHand>(container);
    container.BindInterfacesTo<Modes::PointerHandInput>().AsSingle();
}

// Binds the revive settings from the mode's own folder and the total level. The versions in Alpha
// and Beta call this one first; without that call they would lose both bindings.
void GranuloInstaller::Revive(Container& container) {
    BindSettings<ReviveSettings>(container, SettingsFolder());
    container.BindInterfacesTo<ModesOrderTotalLevel>().AsSingle();
}

// Adds Alpha's revive services and also the ports that they work through; Beta's version has no
// separate call for ports.
void AlphaInstaller::Revive(Container& container) {
    GranuloInstaller::Revive(container);
    BindAlphaRevive(container);
    BindAlphaRevivePorts(container);
}

void BetaInstaller::Revive(Container& container) {
    GranuloInstaller::Revive(container);
    BindBetaRevive(container);
}

void AlphaInstaller::InstallBindings(Container& container) {
    GranuloInstaller::InstallBindings(container);
    BindGameMode<AlphaGameMode>(container, GameModeType::Alpha);
    // Both debug classes have empty contracts, so no other service would ask for them by type;
    // NonLazy has them created anyway.
    container.BindInterfacesTo<GameInputDebug>().AsSingle().NonLazy();
    // Depends on GravitySpeedCoefProviderAlpha, which is bound near the end of this method, so it
    // cannot be built until the installer has finished.
    container.BindInterfacesTo<GravityCoefDebug>().AsSingle().NonLazy();
    container.Install<AlphaLevelBasedInstaller>();
    BindAlphaGoalsAndMoves(container);
    BindAlphaPrepare(container);
    BindAlphaEnding(container);
    BindAlphaStartScreens(container);
    BindAlphaAnalytics(container);
    BindAlphaFlowCommands(container);
    // Alpha binds the survey pair itself instead of calling BindModeAnalytics; adding that call as
    // well would bind both classes twice.
    container.BindSingle<LevelSurveySaveable>();
    container.BindSingle<LevelSurveyController>();
    // Bound under its own class as well as its interfaces, because GravityCoefDebug asks for the
    // concrete type.
    container.BindInterfacesAndSelfTo<GravitySpeedCoefProviderAlpha>().AsSingle();
    container.BindInterfacesAndSelfTo<ColorsAmountProviderAlpha>().AsSingle();
}

void BetaInstaller::InstallBindings(Container& container) {
    GranuloInstaller::InstallBindings(container);
    BindGameMode<BetaGameMode>(container, GameModeType::Beta);
    container.Install<BetaLevelBasedInstaller>();
    BindBetaPrepare(container);
    BindBetaGravityRamp(container);
    BindBetaEnding(container);
    BindBetaEnded(container);
    BindLevelStartScreens(container);
    // The template arguments choose which commands run when a level starts and when it fails, so
    // they must be the ones written for this mode.
    LevelBased::BindLevelLifeCycleCommands<LevelStartedCommandBeta, LevelBased::LevelFailingCommandBeta>(container);
    container.BindInterfacesAndSelfTo<GravitySpeedCoefProviderBeta>().AsSingle();
    container.BindInterfacesAndSelfTo<ColorsAmountProviderBeta>().AsSingle();
    BindModeAnalytics<GameModeAnalyticsEventRouterBeta>(container);
}

// Gamma repeats the shared pieces instead of calling GranuloInstaller. It uses its own field
// creator, the shaped field and a pause controller, and has no Revive step, no tutorial hand and
// no LevelCompleteButtonPressedCheck. A change to the Alpha and Beta list therefore does not reach
// this mode.
void GammaInstaller::InstallBindings(Container& container) {
    BindWindows(container, SettingsFolder());
    BindFieldBasics(container);
    // GammaFieldCreator takes the place of the plain FieldCreator here, under the same contract.
    BindFieldCreator<GammaFieldCreator>(container);
    BindProvider<FieldTextureRectProvider>(container);
    BindSettings<ScoreSettings>(container, SharedSettingsFolder);
    container.BindSingle<PauseController>();
    BindShapedField(container);
    BindProvider<GammaGameInput>(container);
    BindLevelTimeAndFeedbacks(container);
    BindModeWindows(container);
    BindProvider<CountDownView>(container);
    BindProvider<BlockLandAnimation>(container);
    BindLevelPalette(container);
    container.Install<LevelRewardInstaller>();
    container.BindInterfacesAndSelfTo<GravitySpeedCoefProviderGamma>().AsSingle();
    container.BindInterfacesAndSelfTo<ColorsAmountProviderGamma>().AsSingle();
    BindGameMode<GammaGameMode>(container, GameModeType::Gamma);
    // The router may be registered before the level signals are declared by the next installer,
    // since this only records the binding.
    container.Install<GameModeAnalyticsInstaller>();
    container.Install<GammaLevelBasedInstaller>();
    BindGammaPrepare(container);
    BindGammaEnding(container);
    BindGammaEnded(container);
    BindShapedFieldStartField(container);
    BindLevelStartScreens(container);
    LevelBased::BindLevelLifeCycleCommands<LevelStartedCommandGamma, LevelBased::LevelFailingCommandGamma>(container);
}

void GameModeAnalyticsInstaller::InstallBindings(Container& container) {
    BindModeAnalytics<GameModeAnalyticsEventRouter>(container);
}

// The data type, the settings type and the folder must all belong to the same mode. The folder is
// a plain string, so the compiler catches no mix-up there.
void AlphaLevelBasedInstaller::InstallBindings(Container& container) {
    InstallLevelBased<AlphaLevelData, AlphaLevelBasedSettings>(container, "Settings/Alpha");
}
void BetaLevelBasedInstaller::InstallBindings(Container& container) {
    InstallLevelBased<BetaLevelData, BetaLevelBasedSettings>(container, "Settings/Beta");
}
void GammaLevelBasedInstaller::InstallBindings(Container& container) {
    InstallLevelBased<GammaLevelData, GammaLevelBasedSettings>(container, "Settings/Gamma");
}

// Call this once the project container has the services that the modes look up in it, such as the
// ModesOrderController.
void InstallModeTree(Container& project) {
    Container& parent = project.CreateChild("Granulo");
    // The parent is filled before the mode containers are made, so its shared bindings are in
    // place when the mode installers run.
    parent.Install<GranuloParentInstaller>();
    Container& alpha = ModeContainer(parent, "Alpha");
    alpha.Install<AlphaInstaller>();
    Container& beta = ModeContainer(parent, "Beta");
    beta.Install<BetaInstaller>();
    Container& gamma = ModeContainer(parent, "Gamma");
    gamma.Install<GammaInstaller>();
    // Export waits until all three modes are fully installed, so the project is not handed a
    // container that still lacks bindings. The list also fixes the order in which modes are
    // exported: Alpha, Beta, Gamma.
    for (Container* mode : {&alpha, &beta, &gamma}) Modes::ExportMode(project, *mode);
    Modes::BindModeDebugTools(project, alpha, beta, gamma);
}

}  // namespace Veltro::Granulo
