#pragma once
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// What the start sequence asks of the mode's field side (adapters over the field view,
// the spawner, the block input, the field updater and the feedback).
class ILevelStartField {
public:
    virtual ~ILevelStartField() = default;
    virtual void SetupView() = 0;       // FieldView.Setup(current field)
    virtual void SpawnFirstBlock() = 0;  // the waiting block into play
    virtual void SetBlockInputEnabled(bool enabled) = 0;
    virtual void StartPlay() = 0;  // the field loop, view updates and feedback on
};

// The reading steps before play.
class ILevelStartScreens {
public:
    virtual ~ILevelStartScreens() = default;
    // The goal explanation: false when the player chose home there.
    virtual Engine::Task<bool> ShowExplanation() = 0;
    // The instructions window at total level 1, else at once.
    virtual Engine::Task<void> ShowInstructionsAtFirstLevel() = 0;
    virtual Engine::Task<void> CountDown() = 0;
    virtual Engine::Task<void> TryShowInterstitial() = 0;
};

class IGravityRamp {
public:
    virtual ~IGravityRamp() = default;
    virtual void Start() = 0;
};

}  // namespace Veltro::Granulo
