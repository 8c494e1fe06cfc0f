#pragma once

namespace Veltro::Granulo {

// Where the level result controls told the completion step to go next.
enum class LevelResultButton { NextLevel = 0, Homepage = 1 };

// The mode's record of the last result control (bound over the completion step's record).
class ILevelResultRecorder {
public:
    virtual ~ILevelResultRecorder() = default;
    virtual void SetButtonPressed(LevelResultButton button) = 0;
};

}  // namespace Veltro::Granulo
