#pragma once
#include <memory>
#include <string>

#include "game/field/view/SandColoringProvider.h"
#include "game/modes/goals/Goals.h"
#include "platform/core/Math.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// Names and UI colours of goal colours, from the equipped sand skin.
class GoalStyleProvider {
public:
    using Inject = Engine::Di::Deps<ISandColoringProvider>;
    explicit GoalStyleProvider(std::shared_ptr<ISandColoringProvider> sandSkinProvider)
        : sandSkinProvider_(std::move(sandSkinProvider)) {}

    // "" for None, else the colour's name and a space.
    std::string GetColorName(int colorType) const;
    Engine::Color GetUiColor(int colorType) const;

private:
    std::shared_ptr<ISandColoringProvider> sandSkinProvider_;
};

// "<color=#RRGGBBAA>left</color>" in the goal's explanation.
std::string HighlightedGoalText(const Goal& goal, Engine::Color highlightedColor);
// "<size=A%>left <size=B%>" and the explanation with the colour name.
std::string SizedGoalText(const Goal& goal, const std::string& colorName, float goalsAmountSize, float goalsTypeSize);
// The share still to clear, in whole percent.
int PercentToFinish(const Goal& goal);

}  // namespace Veltro::Granulo
