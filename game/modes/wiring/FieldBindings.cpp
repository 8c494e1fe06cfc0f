/*
 * Wires the playing field into a mode's container, either for falling blocks or for a shaped
 * field. Both variants share the cell painter, the items provider, the updater and the score
 * manager, and differ in spawner, failing check and input. Factories are used where a constructor
 * takes a plain reference or an explicit list of services, and they resolve their arguments when
 * the object is made, so the order of the binding calls does not have to follow the dependencies.
 * The routine runner has its own function and must be bound in a container these factories can
 * resolve from.
 */
#include "game/modes/wiring/FieldBindings.h"

#include "framework/input/CustomInputSettings.h"
#include "framework/input/IInputProvider.h"
#include "game/field/checkers/LevelFailingChecker.h"
#include "game/field/checkers/ShapedFieldFailingChecker.h"
#include "game/field/input/GameInput.h"
#include "game/field/input/GameInputBlocker.h"
#include "game/field/input/GameScreen.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/physics/ItemsController.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/field/update/PauseController.h"
#include "game/flow/ending/LevelEndingListener.h"
#include "game/modes/wiring/FieldAdapters.h"
#include "platform/core/PlayerLoop.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;
using namespace LevelBased;

// Keeps what a borrowed-reference object reads alive as long as the object.
template <class T, class... Keep>
std::shared_ptr<T> Holding(std::shared_ptr<T> object, Keep... keep) {
    // The returned pointer points at the object but shares ownership of the whole tuple, through
    // shared_ptr's aliasing constructor. For Holding(updater, routines), the holder owns both, and
    // neither is let go by it until the last copy of the returned pointer is gone.
    auto holder = std::make_shared<std::tuple<std::shared_ptr<T>, Keep...>>(object, std::move(keep)...);
    return std::shared_ptr<T>(holder, object.get());
}

void BindPainterAndItems(Container& container) {
    container.BindSingle<TriangulatorBlockCellPainter, IBlockCellPainter>();
    container.BindSingle<ItemsControllerProvider, IFieldItemsProvider>();
}

void BindUpdaterAndScore(Container& container) {
    // FieldUpdater takes the routine runner by dereferenced pointer, so it does not own it. A
    // factory is needed to resolve the runner, pass the reference and tie the two lifetimes
    // together.
    container.Bind<FieldUpdater>()
        .FromMethod([](Container& c) {
            auto routines = c.Resolve<Engine::RoutineRunner>();
            auto updater = std::make_shared<FieldUpdater>(
                c.Resolve<FieldProvider>(), c.Resolve<FieldUpdateSettings>(), *routines, c.Resolve<PauseController>(),
                c.Resolve<IGravitySpeedCoefProvider>(), c.Resolve<IFieldItemsProvider>());
            // Returning the updater alone would let the runner die first if nothing else held it,
            // leaving the updater with a dangling reference.
            return Holding(updater, routines);
        })
        .AsSingle();
    container.Bind<ScoreManager>()
        .FromMethod([](Container& c) {
            // Because FieldUpdater is single, the score manager receives the same updater that the
            // ending listener below stops.
            return std::make_shared<ScoreManager>(c.Resolve<FieldProvider>(), c.Resolve<ScoreSettings>(),
                                                  c.Resolve<FieldUpdater>(), c.Resolve<ScoreSave>());
        })
        .AsSingle();
    BindLevelEndingListener<FieldUpdater>(container, std::string(EndingIds::FieldUpdater.View()));
}

// Both failing checks of the shaped field end with the level.
class ShapedFieldFailingChecks final : public ILevelEndingListener {
public:
    using Inject = Engine::Di::Deps<LevelFailingChecker, ShapedFieldFailingChecker>;
    // An adapter is used so that two checkers can sit behind the one FailingChecker id. Both are
    // injected by concrete type, so both need a binding in the container, and BindShapedField
    // itself adds only the second.
    ShapedFieldFailingChecks(std::shared_ptr<LevelFailingChecker> overflow, std::shared_ptr<ShapedFieldFailingChecker> noRoom)
        : overflow_(std::move(overflow)), noRoom_(std::move(noRoom)) {}
    void OnLevelEnding() override {
        // The overflow check is told first, then the no-room check; an exception from the first
        // would keep the second from being told.
        overflow_->OnLevelEnding();
        noRoom_->OnLevelEnding();
    }

private:
    std::shared_ptr<LevelFailingChecker> overflow_;
    std::shared_ptr<ShapedFieldFailingChecker> noRoom_;
};

}  // namespace

void BindRoutineRunner(Container& container) {
    container.Bind<Engine::RoutineRunner>()
        .FromMethod([](Container&) {
            // The current loop is looked up when the factory runs, not while binding, so a loop
            // has to be current by the first resolve. The runner is given a reference to it, and
            // the loop must outlive the runner.
            Engine::PlayerLoop* loop = Engine::PlayerLoop::Current();
            // Fails with a container error that names the cause, where going on would dereference
            // null.
            if (!loop) throw Engine::Di::DiError("RoutineRunner needs a current player loop");
            return std::make_shared<Engine::RoutineRunner>(*loop);
        })
        .AsSingle();
}

void BindFallingBlockField(Container& container) {
    BindPainterAndItems(container);
    // Unlike the shaped field's spawner, this one also needs an ILevelNumberSource, so the mode
    // must provide one.
    container.Bind<GameBlockSpawner>()
        .FromMethod([](Container& c) {
            return std::make_shared<GameBlockSpawner>(c.Resolve<FieldSettings>(), c.Resolve<CellPool>(),
                                                      c.Resolve<IBlockCellPainter>(), c.Resolve<ILevelNumberSource>(),
                                                      c.Resolve<IColorsAmountProvider>());
        })
        .AsSingle();
    BindUpdaterAndScore(container);
    // Only the listener is registered here; the LevelFailingChecker itself has to come from
    // another binding of the mode.
    BindLevelEndingListener<LevelFailingChecker>(container, std::string(EndingIds::FailingChecker.View()));
    // Headless until a canvas registers: the whole screen, no UI blockers hit.
    container.Bind<IGameScreen>()
        .FromMethod([](Container&) { return std::make_shared<CanvasGameScreen>(Engine::ObjectRef<Engine::Ui::Canvas>()); })
        .AsSingle();
    // Bound under the interface that the GameInput factory below resolves.
    container.BindSingle<UiInputBlockerTest, IInputBlockerTest>();
    container.Bind<GameInput>()
        .FromMethod([](Container& c) {
            return std::make_shared<GameInput>(c.Resolve<Orvane::Input::IInputProvider>(), c.Resolve<FieldProvider>(),
                                               c.Resolve<Engine::SignalBus>(),
                                               *c.Resolve<Orvane::Input::CustomInputSettings>(),
                                               c.Resolve<FieldUpdater>(), c.Resolve<PauseController>(),
                                               c.Resolve<IGameScreen>(), c.Resolve<IInputBlockerTest>());
        })
        .AsSingle();
    // GameInput is bound only under its own type, so the kernel would not initialize it; this
    // adapter is the IInitializable that does.
    container.BindSingle<GameInputStart, Engine::Di::IInitializable>();
    BindLevelEndingListener<GameInput>(container, std::string(EndingIds::GameInput.View()));
}

void BindShapedField(Container& container) {
    BindPainterAndItems(container);
    container.Bind<GammaBlockSpawner>()
        .FromMethod([](Container& c) {
            return std::make_shared<GammaBlockSpawner>(c.Resolve<FieldSettings>(), c.Resolve<CellPool>(),
                                                       c.Resolve<IBlockCellPainter>(), c.Resolve<IColorsAmountProvider>());
        })
        .AsSingle();
    BindUpdaterAndScore(container);
    // One single object answers to two contracts: the kernel initializes it as IInitializable, and
    // ShapedFieldFailingChecks injects it by its own type. Binding them separately would give two
    // checkers, with the ending reaching only one.
    container.Bind<ShapedFieldFailingChecker, Engine::Di::IInitializable>()
        .FromMethod([](Container& c) {
            auto routines = c.Resolve<Engine::RoutineRunner>();
            auto checker = std::make_shared<ShapedFieldFailingChecker>(
                c.Resolve<Engine::SignalBus>(), c.Resolve<FieldProvider>(), c.Resolve<GammaBlockSpawner>(), *routines);
            // The checker borrows the routine runner just as the updater does, so it keeps it
            // alive in the same way.
            return Holding(checker, routines);
        })
        .AsSingle();
    container.Bind<ILevelEndingListener>()
        .WithId(std::string(EndingIds::FailingChecker.View()))
        .To<ShapedFieldFailingChecks>()
        .AsSingle();
}

}  // namespace Veltro::Granulo
