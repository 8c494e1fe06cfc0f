/*
 * Implements the behaviour behind the debug rows: labels that show the mode or level, fields and
 * dropdowns that choose one, and buttons that ask for a level to end or restart. The components do
 * not end or load levels themselves; they move a switcher or controller where needed and then fire
 * a life-cycle signal on a bus. Dependencies arrive before use through Construct or injected
 * members, and display code tests its label or field first, so a row without one still works.
 */
#include "game/flow/debug/DebugPages.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "framework/debug_panel/DebugPanel.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Modes {

// The label changes only for an index within the options; any other index leaves the old text.
void DebugDropdown::SetValue(int index) {
    value_ = index;
    if (Engine::Ui::Text* l = label.Get(); l && index >= 0 && index < static_cast<int>(options.size()))
        l->SetText(options[static_cast<std::size_t>(index)]);
}

// Wraps at both ends. With three options, stepping back from 0 gives (-1 % 3 + 3) % 3 = 2, and
// stepping on from 2 gives 0. The added count is needed because % keeps the sign of a negative
// number in C++.
void DebugDropdown::StepBy(int direction) {
    const int count = static_cast<int>(options.size());
    if (count == 0) return;
    SetValue(((value_ + (direction > 0 ? 1 : -1)) % count + count) % count);
}

// Either button may be null. The subscriptions are kept in members, and the callbacks go through
// an ObjectRef.
void DebugDropdown::BindSteps(Engine::Ui::Button* previous, Engine::Ui::Button* next) {
    Engine::ObjectRef<DebugDropdown> self(this);
    if (previous) previous_ = previous->onClick.Subscribe([self] { if (auto* d = self.Get()) d->StepBy(-1); });
    if (next) next_ = next->onClick.Subscribe([self] { if (auto* d = self.Get()) d->StepBy(1); });
}

StoredLevelNumber::StoredLevelNumber(std::shared_ptr<Engine::IPreferences> preferences, std::string key)
    : preferences_(std::move(preferences)), key_(std::move(key)) {}

// Accepts a text only if all of it is one integer that fits an int. An empty text, "12a" or a
// number too large saves nothing and returns the stored value; "0" and "-5" are saved and returned
// as 1.
int StoredLevelNumber::Store(const std::string& text) {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return Value();
    if (number < 1) number = 1;
    preferences_->SetInt(key_, number);
    return number;
}

// Fills availableTypes and the dropdown options in the same order, because ChangeToSelectedMode
// uses the dropdown's index on availableTypes. Clearing both first keeps a second run from
// doubling the entries.
void ChooseModeDebug::Awake() {
    availableTypes.clear();
    DebugDropdown* dropdown = dropdownList.Get();
    if (dropdown) dropdown->options.clear();
    int current = 0;
    for (const std::shared_ptr<GameMode>& mode : gameModesController_->GameModes()) {
        // The size before the push is the index this mode is about to get: with Alpha already
        // added and Beta current, it is 1. If no mode matches, 0 stays selected.
        if (mode->Type() == gameModesController_->CurrentModeType()) current = static_cast<int>(availableTypes.size());
        availableTypes.push_back(mode->Type());
        if (dropdown) dropdown->options.push_back(ToString(mode->Type()));
    }
    if (dropdown) dropdown->SetValue(current);
}

namespace {

// Holds the controller, not the entry: the switch may unload the scene the panel is in.
Engine::Task<void> SwitchAndGoHome(std::shared_ptr<GameModesController> controller, GameModeType type) {
    co_await controller->ChangeModeTo(type);
    // The current mode is read after the change, so the signal goes out on the new mode's bus.
    controller->CurrentMode()->SignalBus()->Fire<Granulo::SwitchingToHome>();
}

}  // namespace

// The selection is read during the call, before the task starts, so the task does not need this
// component. An index outside the list makes at() throw here, not inside the task.
Engine::Task<void> ChooseModeDebug::ChangeToSelectedMode() {
    const int index = dropdownList ? dropdownList->value() : 0;
    return SwitchAndGoHome(gameModesController_, availableTypes.at(static_cast<std::size_t>(index)));
}

void CurrentModeLabel::Awake() {
    if (Engine::Ui::Text* l = label.Get())
        l->SetText(FormatDebugText(text, ToString(gameModesController_->CurrentModeType())));
}

// A mode without an entry in the colour table keeps the label's own colour.
void ModeNameDebug::Awake() {
    Engine::Ui::Text* l = label.Get();
    if (!l) return;
    l->SetText(gameMode_->ModeName());
    if (const auto it = colors_->Colors().find(gameMode_->Type()); it != colors_->Colors().end())
        l->SetColor(it->second);
}

// Has to be called before Start, which reads stored_ without a test; the derived components do it
// in Construct.
void LevelNumberDebug::UseStore(std::shared_ptr<Engine::IPreferences> preferences, std::string key) {
    stored_ = std::make_unique<StoredLevelNumber>(std::move(preferences), std::move(key));
}

void LevelNumberDebug::Start() {
    Show(stored_->Value());
    // Store returns the number that now counts, so a rejected text is replaced in the field by the
    // stored number.
    if (DebugInputField* f = field.Get())
        endEdit_ = f->onEndEdit.Subscribe([this](const std::string& text) { Show(stored_->Store(text)); });
}

// currentLevel is set even without a field, since MoveTo reads it from there.
void LevelNumberDebug::Show(int number) {
    currentLevel = number;
    if (DebugInputField* f = field.Get()) f->SetText(std::to_string(number));
}

void LevelNumberDebug::CloseDebugPanel() {
    if (auto* panel = gameObject().GetComponentInParent<Orvane::DebugPanel::DebugPanel>()) panel->Close();
}

void ChooseLevelDebug::Construct(std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher,
                                 std::shared_ptr<Engine::SignalBus> signalBus,
                                 std::shared_ptr<GameModeType> gameModeType,
                                 std::shared_ptr<Engine::IPreferences> preferences) {
    levelSwitcher_ = std::move(levelSwitcher);
    signalBus_ = std::move(signalBus);
    // The key depends on the mode, so the last number entered is remembered per mode.
    UseStore(std::move(preferences), KeyFor(*gameModeType));
}

// The switcher has to move first: the restart prepares whatever level is current by then.
void ChooseLevelDebug::MoveTo() {
    levelSwitcher_->MoveTo(currentLevel);
    signalBus_->Fire<Granulo::LevelRestarting>();
    CloseDebugPanel();
}

void ChooseModeLevelDebug::Construct(std::shared_ptr<ModesOrderController> modesOrderController,
                                     std::shared_ptr<GameModesController> gameModesController,
                                     std::shared_ptr<Engine::IPreferences> preferences) {
    modesOrderController_ = std::move(modesOrderController);
    gameModesController_ = std::move(gameModesController);
    UseStore(std::move(preferences), Key);
}

// Same order as the jump within a mode, but with the total level number. The bus is looked up
// after the move, from the mode current at that point.
void ChooseModeLevelDebug::MoveTo() {
    modesOrderController_->MoveToLevel(currentLevel);
    gameModesController_->CurrentMode()->SignalBus()->Fire<Granulo::LevelRestarting>();
    CloseDebugPanel();
}

// The offset shifts just the displayed number: level number 4 with offset 1 shows 5.
void LevelLabelDebug::Awake() {
    if (Engine::Ui::Text* l = label.Get()) l->SetText(FormatDebugText(text, std::to_string(LevelNumber() + offset)));
}

// Asks for the mode set in gameModeType, which need not be the current one.
int CurrentModeLevelLabel::LevelNumber() const {
    return gameModesController_->ModeOf(gameModeType)->LevelProvider().CurrentLevelNumber();
}

// These three fire on the injected bus; the ModeLevelDebug versions below ask Bus() at each click
// instead.
void LevelDebug::Complete() { signalBus_->Fire<Granulo::LevelCompleting>(); }
void LevelDebug::Restart() { signalBus_->Fire<Granulo::LevelRestarting>(); }
void LevelDebug::Fail() { signalBus_->Fire<Granulo::LevelFailing>(); }

void ModeLevelDebug::Complete() { Bus().Fire<Granulo::LevelCompleting>(); }
void ModeLevelDebug::Restart() { Bus().Fire<Granulo::LevelRestarting>(); }
void ModeLevelDebug::Fail() { Bus().Fire<Granulo::LevelFailing>(); }

// Runs again at each enabling, so the controls follow a mode change the next time the row is
// enabled. Without its dependencies it leaves them as they are.
void CurrentModeOnly::OnEnable() {
    if (!gameModesController_ || !type_) return;
    const bool current = gameModesController_->CurrentModeType() == *type_;
    std::vector<Engine::Ui::Selectable*> selectables;
    gameObject().GetComponentsInChildren(selectables, true);
    for (Engine::Ui::Selectable* selectable : selectables) selectable->SetInteractable(current);
}

void LevelConfigElement::Setup(const std::string& text) {
    if (auto* label = configInscription.Get()) label->SetText(text);
    // One line more than there are line breaks: "a\nb" counts 2 and an empty text 1. Lines wrapped
    // for lack of width are not counted.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    calculatedHeight_ = lineHeight * static_cast<float>(lines);
    if (auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&transform()))
        rect->SetSizeDelta({rect->sizeDelta().x, calculatedHeight_});
}

namespace {

// Puts a backslash before quotes and backslashes and leaves other characters alone, so a line
// break in an id still adds to the element's height.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ConfigLine(const char* name, const std::string& json) { return std::string(name) + ": <b>" + json + "</b>"; }

}  // namespace

std::vector<std::string> LevelConfigDebug::LinesOf(const LevelBased::ILevelConfig<>& config) {
    return {ConfigLine("LevelId", Quoted(config.LevelId())), ConfigLine("AreaId", Quoted(config.AreaId())),
            ConfigLine("IsTutorial", config.IsTutorial() ? "true" : "false"),
            ConfigLine("AttemptNumber", std::to_string(config.AttemptNumber()))};
}

// Setup must come before CalculatedHeight, which it computes. The heights are summed and added to
// the panel once at the end, leaving its width unchanged.
void LevelConfigDebug::Start() {
    if (!factory_ || !levelProvider_) return;
    float grown = 0;
    for (const std::string& text : LinesOf(levelProvider_->CurrentLevelConfig())) {
        auto& element = factory_->Instantiate<LevelConfigElement>(levelConfigElementPrefab, &transform());
        element.Setup(text);
        elements_.emplace_back(&element);
        grown += element.CalculatedHeight();
    }
    if (auto* rect = panelRect.Get()) rect->SetSizeDelta(rect->sizeDelta() + Engine::Vector2{0, grown});
}

}  // namespace Veltro::Modes
