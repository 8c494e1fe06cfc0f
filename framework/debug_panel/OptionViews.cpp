/*
 * Connects the debug options to their widgets and fills the option pages. A page receives its
 * factory and options through Construct, then Start creates and initialises one view for each
 * option and wires the reset button. From then on a change in a slider or toggle reaches the
 * option through the handler its view subscribed. Reset takes the same route, by setting the
 * widget and not the option.
 */
#include "framework/debug_panel/OptionViews.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Orvane::DebugPanel {

// The option must not be null. The derived views call this first, since they read option_ right
// after.
template <class T>
void DebugOptionView<T>::Init(std::shared_ptr<T> option) {
    option_ = std::move(option);
    if (auto* text = optionNameText.Get()) text->SetText(option_->Name());
}

// The template bodies live in this source file, so each option type used elsewhere needs its
// instantiation here.
template class DebugOptionView<RuntimeOption>;
template class DebugOptionView<ToggleOption>;
template class DebugOptionView<InvokableOption>;

void RuntimeOptionView::Init(std::shared_ptr<RuntimeOption> option) {
    DebugOptionView::Init(std::move(option));
    DebugSlider* s = slider.Get();
    if (!s) return;
    // The range must be set before the value, which would otherwise be clamped to the slider's
    // earlier range, 0 to 1 by default.
    s->SetRange(option_->Min, option_->Max);
    const std::string name = ObjectNameOf(option_->Name());
    // Makes the buttons unique by option: "Max speed" gives "LessMaxspeed" and "MoreMaxspeed".
    if (auto* b = s->down.Get()) b->gameObject().SetName("Less" + name);
    if (auto* b = s->up.Get()) b->gameObject().SetName("More" + name);
    if (auto* text = min.Get()) text->SetText(TwoDecimals(option_->Min));
    if (auto* text = max.Get()) text->SetText(TwoDecimals(option_->Max));
    Engine::ObjectRef<RuntimeOptionView> self(this);
    changed_ = s->onValueChanged.Subscribe([self](float value) {
        if (auto* view = self.Get()) view->OnSlider(value);
    });
    // Comes after the subscription so that OnSlider fills the value text. It also writes back to
    // the option: a value of 12 in a range of 0 to 10 is updated to 10.
    s->SetValue(option_->Value);
}

void RuntimeOptionView::OnSlider(float value) {
    if (option_) option_->UpdateWith(value);
    if (auto* text = optionValue.Get()) text->SetText(TwoDecimals(value));
}

// Goes through the slider, so the default is clamped to the range and the bar, the text and the
// option all follow.
void RuntimeOptionView::ResetToDefault() {
    if (auto* s = slider.Get(); s && option_) s->SetValue(option_->Default);
}

void ToggleOptionView::Init(std::shared_ptr<ToggleOption> option) {
    DebugOptionView::Init(std::move(option));
    Engine::Ui::Toggle* t = toggle.Get();
    if (!t) return;
    // Set quietly, as the widget is only taking over the option's value; the label is then brought
    // up to date by the explicit call to show.
    t->SetIsOnWithoutNotify(option_->Value);
    t->gameObject().SetName("Toggle" + ObjectNameOf(option_->Name()));
    // The handler holds the option weakly, so the subscription does not keep it alive.
    std::weak_ptr<ToggleOption> weak = option_;
    Engine::ObjectRef<Engine::Ui::Text> state = stateLabel;
    const auto show = [state](bool on) {
        if (auto* text = state.Get()) text->SetText(on ? "ON" : "OFF");
    };
    show(option_->Value);
    changed_ = t->onValueChanged.Subscribe([weak, show](bool on) {
        if (auto o = weak.lock()) o->UpdateWith(on);
        show(on);
    });
}

void ToggleOptionView::ResetToDefault() {
    if (auto* t = toggle.Get(); t && option_) t->SetIsOn(option_->Default);
}

// The factory has to be set before this runs; without it, or without a parent, only the name is
// shown.
void InvokableOptionView::Init(std::shared_ptr<InvokableOption> option) {
    DebugOptionView::Init(std::move(option));
    Engine::Transform* parent = buttonsParent.Get();
    if (!parent || !factory_) return;
    for (const auto& invocation : option_->InvocationsList) {
        auto& button = factory_->Instantiate<NamedButton>(invokableButtonPrefab, parent);
        button.gameObject().SetName(ObjectNameOf(invocation.Name));
        button.InitWith(invocation.Name, invocation.OnInvoked);
    }
}

// Construct must have run first. With no options it returns early, leaving the page at its
// starting height and the reset button without a callback.
template <class T, class TView>
void DebugOptionsPanel<T, TView>::Start() {
    const auto& options = Options().Options;
    if (options.empty() || !factory_) return;
    float grown = 0;
    for (const auto& option : options) {
        auto& view = factory_->template Instantiate<TView>(optionView, &this->transform());
        view.gameObject().SetName(this->gameObject().name() + ObjectNameOf(option->Name()));
        view.Init(option);
        currentOptions_.emplace_back(&view);
        // Adds up the view heights for the resize below: two views of 100 make a page of 100 end
        // at 300.
        if (auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&view.transform())) grown += rect->sizeDelta().y;
    }
    if (auto* rect = panelRect.Get()) rect->SetSizeDelta(rect->sizeDelta() + Engine::Vector2{0, grown});
    // The views were added after the footer, so it has to be moved behind them to stay at the
    // bottom.
    if (auto* f = footer.Get()) f->SetAsLastSibling();
    if (auto* reset = resetButton.Get()) {
        Engine::ObjectRef<DebugOptionsPanel> self(this);
        reset->InitWith("Reset", [self] {
            if (auto* panel = self.Get()) panel->Reset();
        });
    }
}

// Views that no longer exist are skipped.
template <class T, class TView>
void DebugOptionsPanel<T, TView>::Reset() {
    for (auto& view : currentOptions_)
        if (auto* v = view.Get()) v->ResetToDefault();
}

template class DebugOptionsPanel<RuntimeOption, RuntimeOptionView>;
template class DebugOptionsPanel<ToggleOption, ToggleOptionView>;
template class DebugOptionsPanel<InvokableOption, InvokableOptionView>;

// Supplies what Start needs: the factory that creates the views and the options they show. The two
// methods below do the same for their own option types.
void RuntimeOptionsPanel::Construct(std::shared_ptr<Utils::DiFactory> factory, std::shared_ptr<RuntimeOptions> options) {
    factory_ = std::move(factory);
    options_ = std::move(options);
}

void ToggleOptionsPanel::Construct(std::shared_ptr<Utils::DiFactory> factory, std::shared_ptr<ToggleOptions> options) {
    factory_ = std::move(factory);
    options_ = std::move(options);
}

void InvokableOptionsPanel::Construct(std::shared_ptr<Utils::DiFactory> factory,
                                      std::shared_ptr<InvokableOptions> options) {
    factory_ = std::move(factory);
    options_ = std::move(options);
}

}  // namespace Orvane::DebugPanel
