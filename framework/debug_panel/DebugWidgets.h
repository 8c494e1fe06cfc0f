#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Orvane::DebugPanel {

// A captioned button that runs its callback on every click.
class NamedButton final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> namePlaceholder;
    Engine::ObjectRef<Engine::Ui::Button> button;

    void InitWith(std::string name, std::function<void()> callback);
    std::string Name() const;

private:
    Engine::EventSubscription click_;
};

// A one-line number field: shows its text; EndEdit reports the text entered. The step
// buttons enter the number one step up or down (times or by `step` when it multiplies).
class DebugInputField final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    Engine::Event<const std::string&> onEndEdit;
    long long step = 1;
    bool multiplies = false;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The player finished entering `text`.
    void EndEdit(std::string text);
    // Enters the shown number moved one step up (direction > 0) or down.
    void StepBy(int direction);
    // The step buttons' clicks, kept as long as the field.
    void BindSteps(Engine::Ui::Button* down, Engine::Ui::Button* up);

private:
    std::string text_;
    Engine::EventSubscription down_;
    Engine::EventSubscription up_;
};

// A value in [min, max] shown as a filled bar; the step buttons move it by a twentieth
// of the range.
class DebugSlider final : public Engine::Component {
public:
    static constexpr int Steps = 20;
    Engine::ObjectRef<Engine::Ui::Image> fill;
    Engine::ObjectRef<Engine::Ui::Button> down;
    Engine::ObjectRef<Engine::Ui::Button> up;
    Engine::Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void SetRange(float min, float max);
    // Clamps, shows and reports the value.
    void SetValue(float value);
    void StepBy(int direction);
    void BindSteps(Engine::Ui::Button* downButton, Engine::Ui::Button* upButton);

private:
    void ShowFill();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    Engine::EventSubscription downClick_;
    Engine::EventSubscription upClick_;
};

// "{0}" in the pattern replaced by the value.
std::string FormatDebugText(const std::string& pattern, const std::string& value);
// The number with two decimals ("0.50").
std::string TwoDecimals(double value);
// A name without spaces, as an object name a script can press.
std::string ObjectNameOf(std::string_view name);

}  // namespace Orvane::DebugPanel
