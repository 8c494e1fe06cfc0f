/*
 * Formats a goal for the interface: colour names and colours come from the equipped sand skin, and
 * the text functions wrap the remaining amount in rich-text tags.
 */
#include "game/modes/goals/GoalStyle.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Math.h"

namespace Veltro::Granulo {

namespace {

std::string Hex(Engine::Color color) {
    const Engine::Color32 c = Engine::Color32::From(color);
    // Eight hex digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

std::string Number(float value) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so 120.0f becomes "120", not "120.000000".
    out << value;
    return out.str();
}

}  // namespace

std::string GoalStyleProvider::GetColorName(int colorType) const {
    if (colorType == 0) return "";
    // The trailing space separates the colour from the goal word: "Red " in "{0}lines" gives "Red
    // lines". An id without a set makes at() throw.
    return sandSkinProvider_->CurrentColoringSet().sets.at(static_cast<std::size_t>(colorType)).colorName + " ";
}

Engine::Color GoalStyleProvider::GetUiColor(int colorType) const {
    return sandSkinProvider_->CurrentColoringSet().sets.at(static_cast<std::size_t>(colorType)).uiColor;
}

std::string HighlightedGoalText(const Goal& goal, Engine::Color highlightedColor) {
    return FormatExplanation(goal.Explanation(), "<color=#" + Hex(highlightedColor) + ">" + goal.GetValueText() + "</color>");
}

std::string SizedGoalText(const Goal& goal, const std::string& colorName, float goalsAmountSize, float goalsTypeSize) {
    return "<size=" + Number(goalsAmountSize) + "%>" + goal.GetValueText() + " <size=" + Number(goalsTypeSize) + "%>" +
           FormatExplanation(goal.Explanation(), colorName);
}

int PercentToFinish(const Goal& goal) {
    const float done = static_cast<float>(goal.CurrentValue()) / static_cast<float>(goal.TargetValue()) * 100.0f;
    // Rounding the finished share down keeps a remainder showing near the end: 199 of 200 is 99.5,
    // floored to 99, so 1 is left.
    return 100 - Engine::Mathf::FloorToInt(done);
}

}  // namespace Veltro::Granulo
