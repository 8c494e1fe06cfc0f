#pragma once
#include <cstdint>
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/IFieldItems.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/field/update/PauseController.h"
#include "platform/core/Object.h"
#include "platform/engine/Routine.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// Drives the current field in game time: sand and block steps at their
// intervals once per fixed step (at most 16 of each kind a pass, the rest of the
// time dropped), waiting while a region clears or the game is paused. A second
// routine lets the sand settle after the last move.
//
// The timers carry over between runs, levels and revives. Handlers of the
// events the steps raise may stop, restart or destroy the updater or the field.
class FieldUpdater : public Engine::Object {
public:
    FieldUpdater(std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<const FieldUpdateSettings> settings,
                 Engine::RoutineRunner& routines, std::shared_ptr<PauseController> pauseController,
                 std::shared_ptr<const IGravitySpeedCoefProvider> gravitySpeedCoefProvider,
                 std::shared_ptr<const IFieldItemsProvider> itemsControllerProvider = nullptr);
    ~FieldUpdater() override;
    FieldUpdater(const FieldUpdater&) = delete;
    FieldUpdater& operator=(const FieldUpdater&) = delete;

    // After the countdown: starts the loop and stops it when the field overflows.
    void Prepare();
    // Clears the speed flags and (re)starts the update routine.
    void StartUpdatingField();
    void Revive() { StartUpdatingField(); }
    void StopUpdateField();
    void StartUpdateFieldDuringOutOfMoves();
    void StopUpdateFieldOutOfMoves();
    void OnLevelEnding();
    void ResetCurrentBlockTime() { currentBlockTime = 0.0f; }

    // The current block step interval; never negative, infinite without gravity.
    float TimeBetweenBlockSteps() const;
    float TimeBetweenSandSteps() const;
    float TimeBetweenSandStepsWheOutOfMoves() const;
    float GravitySpeedCoef() const { return gravitySpeedCoefProvider_->GravitySpeedCoef(); }

    bool IsUpdatingField() const { return updateRun_ != 0; }
    bool IsUpdatingFieldOutOfMoves() const { return settleRun_ != 0; }

    // Speed flags written by the block input.
    bool IsBlockAdditionalSpeed = false;
    bool IsBlockSwipe = false;
    bool IsBlockSlowDown = false;

    // Gathered and not yet spent, in seconds.
    float currentBlockTime = 0.0f;
    float currentSandTime = 0.0f;

    Tools::Event<> WasUpdateFieldDuringOutOfMovesWasFinished;

private:
    Engine::Routine UpdateLoop(std::uint64_t run, bool deferFirstPass);
    Engine::Routine SettleLoop(std::uint64_t run);
    // False when the run was stopped (or the updater destroyed) during the pass.
    bool RunPass(std::uint64_t run);
    bool SandSteps(Field& field, float interval, std::uint64_t run, bool& regionFound);
    void SpendBlockTime();
    void UpdateItemsInCells(Field& field) const;
    bool IsWaiting() const;

    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<const FieldUpdateSettings> settings_;
    Engine::RoutineRunner& routines_;
    std::shared_ptr<PauseController> pauseController_;
    std::shared_ptr<const IGravitySpeedCoefProvider> gravitySpeedCoefProvider_;
    std::shared_ptr<const IFieldItemsProvider> itemsControllerProvider_;

    Engine::RoutineHandle updateHandle_;
    Engine::RoutineHandle settleHandle_;
    std::uint64_t nextRun_ = 1;
    std::uint64_t updateRun_ = 0;  // 0 when stopped
    std::uint64_t settleRun_ = 0;
    bool inPass_ = false;
    Tools::Event<Block&>::Subscription overflowSubscription_;
};

}  // namespace Veltro::Granulo
