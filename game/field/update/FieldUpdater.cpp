/*
 * Turns elapsed time into sand and block steps through two routines, one for normal play and one
 * that lets the sand settle. Time gathers in currentBlockTime and currentSandTime, and a pass
 * spends it one interval at a time; both routines draw on the same sand timer. A normal pass
 * places items in cells, then moves sand, then the block. Since field events may stop, restart or
 * destroy the updater in the middle of a pass, each run has its own number, and passes compare it
 * and a life token before going on.
 */
#include "game/field/update/FieldUpdater.h"

#include <cmath>
#include <limits>

#include "game/field/model/Cell.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {
namespace {

// Zero for anything not above zero (NaN included), so no interval can loop.
float NonNegative(float interval) { return interval > 0.0f ? interval : 0.0f; }

// Steps of one kind a pass takes at most; time gathered beyond them is dropped, so a tiny
// interval can neither stall the frame nor leave it ever further behind.
constexpr int MaxStepsPerPass = 16;

}  // namespace

FieldUpdater::FieldUpdater(std::shared_ptr<FieldProvider> fieldProvider,
                           std::shared_ptr<const FieldUpdateSettings> settings, Engine::RoutineRunner& routines,
                           std::shared_ptr<PauseController> pauseController,
                           std::shared_ptr<const IGravitySpeedCoefProvider> gravitySpeedCoefProvider,
                           std::shared_ptr<const IFieldItemsProvider> itemsControllerProvider)
    : fieldProvider_(std::move(fieldProvider)),
      settings_(std::move(settings)),
      routines_(routines),
      pauseController_(std::move(pauseController)),
      gravitySpeedCoefProvider_(std::move(gravitySpeedCoefProvider)),
      itemsControllerProvider_(std::move(itemsControllerProvider)) {}

// The routines' bodies use this object, so both are stopped here, and the runner must still exist
// at that point.
FieldUpdater::~FieldUpdater() {
    StopUpdateField();
    StopUpdateFieldOutOfMoves();
}

void FieldUpdater::Prepare() {
    StartUpdatingField();
    overflowSubscription_.Reset();
    if (const auto& field = fieldProvider_->Field) {
        overflowSubscription_ = field->RunOutOfSpaceForBlock.Subscribe([this](Block&) { StopUpdateField(); });
    }
}

void FieldUpdater::StartUpdatingField() {
    IsBlockAdditionalSpeed = false;
    IsBlockSwipe = false;
    IsBlockSlowDown = false;
    StopUpdateField();
    // Run numbers are not reused, so a pass still on the stack can tell it was replaced: if run 5
    // is restarted as 6 by a handler, the old pass finds 6 instead of 5 and quits. The number is
    // set before Start because the loop compares against it.
    updateRun_ = nextRun_++;
    // A run started from inside a pass waits a frame, so passes never nest.
    updateHandle_ = routines_.Start(*this, UpdateLoop(updateRun_, inPass_));
}

void FieldUpdater::StopUpdateField() {
    if (updateHandle_) routines_.Stop(updateHandle_);
    updateHandle_ = {};
    // Run numbers start at 1, so 0 matches no run. The timers are left alone and carry into the
    // next run.
    updateRun_ = 0;
}

void FieldUpdater::StartUpdateFieldDuringOutOfMoves() {
    StopUpdateFieldOutOfMoves();
    settleRun_ = nextRun_++;
    settleHandle_ = routines_.Start(*this, SettleLoop(settleRun_));
}

void FieldUpdater::StopUpdateFieldOutOfMoves() {
    if (settleHandle_) routines_.Stop(settleHandle_);
    settleHandle_ = {};
    settleRun_ = 0;
}

void FieldUpdater::OnLevelEnding() {
    overflowSubscription_.Reset();
    StopUpdateField();
    StopUpdateFieldOutOfMoves();
}

// Only one reduction applies, with the swipe first, then the drag, then the slowdown. By default a
// drag gives 0.1 - 0.05 = 0.05 seconds, which a coefficient of 2 halves to 0.025; a swipe gives 0,
// which drops the block in one pass.
float FieldUpdater::TimeBetweenBlockSteps() const {
    const FieldUpdateSettings& s = *settings_;
    float reduction = 0.0f;
    if (IsBlockSwipe) {
        reduction = s.swipeIncreaseSpeedTime;
    } else if (IsBlockAdditionalSpeed) {
        reduction = s.timeBetweenBlockStepsDragDownBoost;
    } else if (IsBlockSlowDown && s.needSlowdown) {
        reduction = s.timeBetweenBlockStepsSlowdown;
    }
    const float coef = gravitySpeedCoefProvider_->GravitySpeedCoef();
    // Written as a negation so that NaN is caught along with zero and negative values. No gathered
    // time exceeds infinity, so the block stands still.
    if (!(coef > 0.0f)) return std::numeric_limits<float>::infinity();
    return NonNegative((s.timeBetweenBlockSteps - reduction) / coef);
}

float FieldUpdater::TimeBetweenSandSteps() const { return settings_->timeBetweenSandSteps; }

float FieldUpdater::TimeBetweenSandStepsWheOutOfMoves() const { return settings_->timeBetweenSandStepsWheOutOfMoves; }

bool FieldUpdater::IsWaiting() const {
    if (pauseController_->IsPaused()) return true;
    const auto& field = fieldProvider_->Field;
    return field && field->CheckIfHasCompletingAnimation();
}

Engine::Routine FieldUpdater::UpdateLoop(std::uint64_t run, bool deferFirstPass) {
    if (deferFirstPass) co_yield Engine::WaitForNextFrame{};
    for (bool first = true;; first = false) {
        // The first pass spends only what earlier runs left. Time is added once per pass and
        // before the wait below, so frames spent waiting gather nothing.
        if (!first) {
            const float dt = Engine::Time::deltaTime();
            currentBlockTime += dt;
            currentSandTime += dt;
        }
        while (IsWaiting()) co_yield Engine::WaitForNextFrame{};
        // After false the updater may be gone, so the routine ends without touching a member.
        if (!RunPass(run)) co_return;
        co_yield Engine::WaitForFixedUpdate{};
    }
}

bool FieldUpdater::RunPass(std::uint64_t run) {
    const std::shared_ptr<Field> field = fieldProvider_->Field;  // kept for the whole pass
    if (!field) return true;
    const auto life = Life();
    // The life token is asked first, because updateRun_ can be read only while the updater exists.
    const auto stopped = [&] { return !life->alive || updateRun_ != run; };

    // Makes a restart from a handler wait a frame. Each way out of the pass that leaves the
    // updater alive has to clear it; SandSteps and SpendBlockTime do so for stopped runs.
    inPass_ = true;
    UpdateItemsInCells(*field);
    bool regionFound = false;
    if (!SandSteps(*field, NonNegative(settings_->timeBetweenSandSteps), run, regionFound)) return false;
    // Block time stays unspent here, and the loop then waits while the region clears.
    if (regionFound) {
        inPass_ = false;
        return true;
    }

    float interval = TimeBetweenBlockSteps();
    // With 0.25 gathered and an interval of 0.1, two steps run and 0.05 is kept.
    for (int steps = 0; currentBlockTime > interval; ++steps) {
        // The limit is skipped at a zero interval, where the block must keep stepping until it
        // lands.
        if (interval > 0.0f && steps == MaxStepsPerPass) {
            currentBlockTime = interval;
            break;
        }
        // Time is spent even without a block, so the next one does not start with a backlog. A
        // zero interval would take nothing off and loop forever, hence the break.
        if (!field->Block()) {
            if (interval <= 0.0f) break;
            currentBlockTime -= interval;
            continue;
        }
        const bool landed = field->BlockStep();
        if (!life->alive) return false;
        currentBlockTime -= interval;
        if (stopped()) {
            SpendBlockTime();
            return false;
        }
        if (!landed) continue;
        // Landing handlers may change the speed flags, so the interval is read again while the old
        // kind is remembered. If it goes from 0 to 0.1, the loop may go on with the time left.
        const bool dropping = interval <= 0.0f;
        interval = TimeBetweenBlockSteps();
        const bool found = field->CheckForLineCompletion();
        if (!life->alive) return false;
        if (stopped()) {
            SpendBlockTime();
            return false;
        }
        // A zero interval drops one block a pass, not every block that follows.
        if (found || (dropping && interval <= 0.0f)) break;
    }
    inPass_ = false;
    return true;
}

bool FieldUpdater::SandSteps(Field& field, float interval, std::uint64_t run, bool& regionFound) {
    const auto life = Life();
    for (int steps = 0; currentSandTime > interval; ++steps) {
        if (steps == MaxStepsPerPass) {
            currentSandTime = interval;
            break;
        }
        field.SandStep();
        // A zero interval makes one step that spends all the gathered time.
        currentSandTime = interval > 0.0f ? currentSandTime - interval : 0.0f;
        // Checked after each sand step, so a completed region stops the sand before the next step
        // can disturb it.
        regionFound = field.CheckForLineCompletion();
        if (!life->alive) return false;
        if (updateRun_ != run) {
            inPass_ = false;
            return false;
        }
        if (regionFound) break;
    }
    return true;
}

// What is left of a pass whose run was stopped by its own step: no block is
// left to move, so the block time is only spent.
void FieldUpdater::SpendBlockTime() {
    inPass_ = false;
    // The timer now belongs to the new run, which will spend it itself.
    if (updateRun_ != 0) return;  // a new run took over
    const float interval = TimeBetweenBlockSteps();
    // Without a finite interval above zero there is no step size to spend by, so the gathered time
    // is kept.
    if (!(interval > 0.0f) || std::isinf(interval)) return;
    for (int steps = 0; currentBlockTime > interval; ++steps) {
        if (steps == MaxStepsPerPass) {
            currentBlockTime = interval;
            break;
        }
        currentBlockTime -= interval;
    }
}

// Each empty cell whose centre an item covers holds the first such item in the
// list; the others are empty. Only cells whose holder changes are marked, so a
// resting item leaves the surface (and its colliders) alone.
void FieldUpdater::UpdateItemsInCells(Field& field) const {
    if (!itemsControllerProvider_) return;
    const IFieldItems* items = itemsControllerProvider_->Items();
    if (!items) return;
    // A count of 0 still goes through the cells, because those held by items that are gone must be
    // freed.
    const int count = items->ItemCount();
    const auto holder = [&](const Cell& cell) -> int {
        const Engine::Vector2 at = field.WorldPosition(cell);
        for (int i = 0; i < count; ++i) {
            if (items->Covers(i, at)) return i;
        }
        return -1;
    };
    for (Cell* cell : field.Cells()) {
        // A cell whose holder changed is freed first and then falls through to the code below,
        // which may give it to the new holder in the same round.
        if (cell->doesContainItem) {
            const int i = holder(*cell);
            if (i >= 0 && items->ItemAt(i) == cell->item) continue;
            cell->doesContainItem = false;
            cell->item = nullptr;
            cell->isEmpty = true;
            cell->MarkNeighborsAndSelf();
        }
        // Cells taken by anything else are not empty, so an item does not overwrite them.
        if (!cell->isEmpty || count == 0) continue;
        const int i = holder(*cell);
        if (i < 0) continue;
        cell->item = items->ItemAt(i);
        cell->doesContainItem = true;
        cell->isEmpty = false;
        cell->MarkNeighborsAndSelf();
    }
}

Engine::Routine FieldUpdater::SettleLoop(std::uint64_t run) {
    const auto life = Life();
    int stillSteps = 0;
    for (;;) {
        // Three sand steps in a row without movement count as settled, and a moving step starts
        // the count again. One pass can add several still steps, so the count may be above 3 here.
        if (stillSteps >= 3) {
            // The run is cleared before the event, so a handler sees the settling as finished and
            // can start a new one. No member is touched after the raise.
            settleRun_ = 0;
            settleHandle_ = {};
            WasUpdateFieldDuringOutOfMovesWasFinished.Raise();
            co_return;
        }
        const std::shared_ptr<Field> field = fieldProvider_->Field;
        // Skips the time added at the end of the loop, so a clearing region builds up no backlog
        // of sand steps.
        if (field && field->CheckIfHasCompletingAnimation()) {
            co_yield Engine::WaitForNextFrame{};
            continue;
        }
        if (field) {
            const float interval = NonNegative(settings_->timeBetweenSandStepsWheOutOfMoves);
            for (int steps = 0; currentSandTime > interval; ++steps) {
                if (steps == MaxStepsPerPass) {
                    currentSandTime = interval;
                    break;
                }
                field->SandStep();
                currentSandTime = interval > 0.0f ? currentSandTime - interval : 0.0f;
                stillSteps = field->sandWasMoved ? 0 : stillSteps + 1;
                const bool found = field->CheckForLineCompletion();
                // A handler of the completion check may have destroyed the updater or replaced
                // this run, so the life token is again asked before the run number.
                if (!life->alive || settleRun_ != run) co_return;
                if (found) break;
            }
        }
        co_yield Engine::WaitForNextFrame{};
        currentSandTime += Engine::Time::deltaTime();
    }
}

}  // namespace Veltro::Granulo
