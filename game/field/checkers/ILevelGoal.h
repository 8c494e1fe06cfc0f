#pragma once
#include <memory>

#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// A level goal as the completing checker watches it.
class ILevelGoal {
public:
    virtual ~ILevelGoal() = default;
    virtual int CurrentValue() const = 0;
    virtual int TargetValue() const = 0;
    virtual Tools::Event<>& WasUpdated() = 0;
};

// Holds the current level's goal; null before a level has one.
class IGoalController {
public:
    virtual ~IGoalController() = default;
    virtual std::shared_ptr<ILevelGoal> Goal() const = 0;
};

}  // namespace Veltro::Granulo
