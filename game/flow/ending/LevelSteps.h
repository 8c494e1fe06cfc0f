#pragma once
#include "framework/executable/Executable.h"

namespace Veltro::LevelBased {

// The mode's step that stops a level's play; it completes at once.
class ILevelEndingCommand : public Orvane::Executable::IExecutable<> {};

// The mode's step that leaves a stopped level: the pending level becomes current.
class ILevelEndedCommand : public Orvane::Executable::IExecutable<> {};

// The mode's in-level window (the window owner implements it over its window creator).
class IGameWindowControl {
public:
    virtual ~IGameWindowControl() = default;
    virtual void Open() = 0;
    // Nothing when it is not open.
    virtual bool TryClose() = 0;
};

}  // namespace Veltro::LevelBased
