/*
 * Implements the small controls of the debug panel and the text helpers their users share. A click
 * on a step button goes to StepBy, which works out the new number and passes it to the same method
 * that direct entry uses (EndEdit or SetValue), so the display and the event stay in step.
 * References to labels, images and buttons are checked before use, so a control with some of them
 * unset still keeps its state and raises its events.
 */
#include "framework/debug_panel/DebugWidgets.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Orvane::DebugPanel {

// The caption and the click are set up independently, so either reference may be unset. An empty
// callback is accepted, as it is tested at each click.
void NamedButton::InitWith(std::string name, std::function<void()> callback) {
    if (auto* text = namePlaceholder.Get()) text->SetText(std::move(name));
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([callback = std::move(callback)] {
        if (callback) callback();
    });
}

std::string NamedButton::Name() const {
    if (auto* text = namePlaceholder.Get()) return text->text();
    return {};
}

void DebugInputField::SetText(std::string text) {
    text_ = std::move(text);
    if (Engine::Ui::Text* l = label.Get()) l->SetText(text_);
}

// The text is stored and shown before the event is raised, so a listener that reads text() sees
// the new value.
void DebugInputField::EndEdit(std::string text) {
    SetText(std::move(text));
    onEndEdit.Raise(text_);
}

// Text that does not begin with a number counts as 0. With step 10 and multiplies set, "5" goes up
// to 50 and down to 0, since the division drops the fraction.
void DebugInputField::StepBy(int direction) {
    long long number = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), number);
    constexpr long long limit = std::numeric_limits<int>::max();
    // A step below 1 counts as 1, which also keeps the division below from dividing by zero.
    const long long by = std::max(1LL, step);
    // Going up starts from at least 1, or a field at 0 could never leave it by multiplying: with
    // step 10, 0 becomes 10.
    if (multiplies) number = direction > 0 ? std::min(limit, std::max(1LL, number) * by) : number / by;
    else number = std::clamp(number + (direction > 0 ? by : -by), -limit, limit);
    EndEdit(std::to_string(number));
}

void DebugInputField::BindSteps(Engine::Ui::Button* down, Engine::Ui::Button* up) {
    // The handlers hold a reference and check it at each click instead of relying on a bare this.
    Engine::ObjectRef<DebugInputField> self(this);
    if (down) down_ = down->onClick.Subscribe([self] { if (auto* f = self.Get()) f->StepBy(-1); });
    if (up) up_ = up->onClick.Subscribe([self] { if (auto* f = self.Get()) f->StepBy(1); });
}

// Takes the ends in either order: (5, 1) gives 1 to 5, which std::clamp needs. The value is pulled
// into the range without raising onValueChanged.
void DebugSlider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
    ShowFill();
}

// The event is raised even when the value did not change; RuntimeOptionView::Init depends on that
// for its first display.
void DebugSlider::SetValue(float value) {
    value_ = std::clamp(value, min_, max_);
    ShowFill();
    onValueChanged.Raise(value_);
}

// On a range of 0 to 10 a step is 0.5. Steps past an end stop there, because SetValue clamps.
void DebugSlider::StepBy(int direction) {
    const float stepSize = (max_ - min_) / Steps;
    SetValue(value_ + (direction > 0 ? stepSize : -stepSize));
}

void DebugSlider::BindSteps(Engine::Ui::Button* downButton, Engine::Ui::Button* upButton) {
    Engine::ObjectRef<DebugSlider> self(this);
    down = downButton;
    up = upButton;
    if (downButton) downClick_ = downButton->onClick.Subscribe([self] { if (auto* s = self.Get()) s->StepBy(-1); });
    if (upButton) upClick_ = upButton->onClick.Subscribe([self] { if (auto* s = self.Get()) s->StepBy(1); });
}

void DebugSlider::ShowFill() {
    Engine::Ui::Image* image = fill.Get();
    if (!image) return;
    auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&image->transform());
    if (!rect) return;
    // A value of 2.5 in 0 to 10 gives 0.25. An empty range shows a full bar and avoids a division
    // by zero.
    const float share = max_ > min_ ? (value_ - min_) / (max_ - min_) : 1.0f;
    rect->SetAnchors({0, 0}, {share, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// Only the first "{0}" is replaced; a pattern without one comes back unchanged.
std::string FormatDebugText(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

std::string TwoDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string ObjectNameOf(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

}  // namespace Orvane::DebugPanel
