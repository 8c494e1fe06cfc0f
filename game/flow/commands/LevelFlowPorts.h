#pragma once
#include "framework/executable/Executable.h"
#include "platform/tasks/Task.h"

namespace Veltro::Modes {
class GameMode;
}

namespace Veltro::LevelBased {

// Builds and shows the mode's current level.
class IPrepareCurrentLevelCommand : public Orvane::Executable::IExecutable<> {};

// Where the completion goes on: set by the result controls, read by LevelCompletedCommand.
class LevelCompleteButtonPressedCheck {
public:
    enum class ButtonPressed { NextLevel = 0, Homepage = 1 };
    void SetButtonPressed(ButtonPressed button) { buttonPressed_ = button; }
    ButtonPressed GetButtonPressed() const { return buttonPressed_; }

private:
    ButtonPressed buttonPressed_ = ButtonPressed::NextLevel;
};

// The level result windows of a mode (their owner implements this over the mode's window creator).
class ILevelResultWindows {
public:
    virtual ~ILevelResultWindows() = default;
    virtual void OpenLevelCompletingWindow() = 0;
    virtual void OpenLevelFailingWindow() = 0;
};

// Opens HomeWindow on that mode's window creator.
class IHomeWindowOpener {
public:
    virtual ~IHomeWindowOpener() = default;
    virtual void OpenHomeWindow(Modes::GameMode& mode) = 0;
};

// The revive attempt of a failed goal-mode level: true after a revive.
class ITryReviveCommand {
public:
    virtual ~ITryReviveCommand() = default;
    virtual Engine::Task<bool> Execute() = 0;
};

// Whether the revive window may be offered for the current failure.
class IReviveOffer {
public:
    virtual ~IReviveOffer() = default;
    virtual bool CanRevive() const = 0;
};

// The level-lost analytics report of the goal mode.
class ILevelLostReport {
public:
    virtual ~ILevelLostReport() = default;
    virtual void OnLevelFailing() = 0;
};

}  // namespace Veltro::LevelBased
