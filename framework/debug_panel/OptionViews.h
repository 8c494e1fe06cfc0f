#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/debug_panel/DebugComponent.h"
#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/DebugWidgets.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
namespace Ui {
class RectTransform;
class Text;
class Toggle;
}  // namespace Ui
}  // namespace Engine

namespace Orvane::DebugPanel {

// One option on a page: its name and the control that changes it.
template <class T>
class DebugOptionView : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> optionNameText;

    virtual void ResetToDefault() = 0;
    // Keeps the option and shows its name.
    virtual void Init(std::shared_ptr<T> option);
    const std::shared_ptr<T>& Option() const { return option_; }

protected:
    std::shared_ptr<T> option_;
};

// A number on a slider with its bounds and value (two decimals).
class RuntimeOptionView final : public DebugOptionView<RuntimeOption> {
public:
    Engine::ObjectRef<DebugSlider> slider;
    Engine::ObjectRef<Engine::Ui::Text> optionValue;
    Engine::ObjectRef<Engine::Ui::Text> min;
    Engine::ObjectRef<Engine::Ui::Text> max;

    void Init(std::shared_ptr<RuntimeOption> option) override;
    void ResetToDefault() override;

private:
    void OnSlider(float value);
    Engine::EventSubscription changed_;
};

// A switch.
class ToggleOptionView final : public DebugOptionView<ToggleOption> {
public:
    Engine::ObjectRef<Engine::Ui::Toggle> toggle;
    // "ON" or "OFF".
    Engine::ObjectRef<Engine::Ui::Text> stateLabel;

    void Init(std::shared_ptr<ToggleOption> option) override;
    void ResetToDefault() override;

private:
    Engine::EventSubscription changed_;
};

// A row of named buttons, one per invocation.
class InvokableOptionView final : public DebugOptionView<InvokableOption>,
                                  public Core::Injectable<InvokableOptionView> {
public:
    std::string invokableButtonPrefab;
    Engine::ObjectRef<Engine::Transform> buttonsParent;

    void Construct(std::shared_ptr<Utils::DiFactory> factory) { factory_ = std::move(factory); }
    void Init(std::shared_ptr<InvokableOption> option) override;
    void ResetToDefault() override {}

private:
    std::shared_ptr<Utils::DiFactory> factory_;
};

// A page entry listing every option of one list, one view each, above its footer.
template <class T, class TView>
class DebugOptionsPanel : public DebugComponent {
public:
    Engine::ObjectRef<Engine::Transform> footer;
    Engine::ObjectRef<Engine::Ui::RectTransform> panelRect;
    // In the footer: every view back to its default.
    Engine::ObjectRef<NamedButton> resetButton;
    // The view template, instantiated per option.
    std::string optionView;

    virtual const DebugOptions<T>& Options() const = 0;
    // Every view back to its option's default.
    void Reset();
    const std::vector<Engine::ObjectRef<TView>>& CurrentOptions() const { return currentOptions_; }

protected:
    void Start() override;
    std::shared_ptr<Utils::DiFactory> factory_;

private:
    std::vector<Engine::ObjectRef<TView>> currentOptions_;
};

class RuntimeOptionsPanel final : public DebugOptionsPanel<RuntimeOption, RuntimeOptionView>,
                                  public Core::Injectable<RuntimeOptionsPanel> {
public:
    void Construct(std::shared_ptr<Utils::DiFactory> factory, std::shared_ptr<RuntimeOptions> options);
    const DebugOptions<RuntimeOption>& Options() const override { return *options_; }

private:
    std::shared_ptr<RuntimeOptions> options_;
};

class ToggleOptionsPanel final : public DebugOptionsPanel<ToggleOption, ToggleOptionView>,
                                 public Core::Injectable<ToggleOptionsPanel> {
public:
    void Construct(std::shared_ptr<Utils::DiFactory> factory, std::shared_ptr<ToggleOptions> options);
    const DebugOptions<ToggleOption>& Options() const override { return *options_; }

private:
    std::shared_ptr<ToggleOptions> options_;
};

class InvokableOptionsPanel final : public DebugOptionsPanel<InvokableOption, InvokableOptionView>,
                                    public Core::Injectable<InvokableOptionsPanel> {
public:
    void Construct(std::shared_ptr<Utils::DiFactory> factory, std::shared_ptr<InvokableOptions> options);
    const DebugOptions<InvokableOption>& Options() const override { return *options_; }

private:
    std::shared_ptr<InvokableOptions> options_;
};

}  // namespace Orvane::DebugPanel
