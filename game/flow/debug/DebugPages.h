#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/debug_panel/DebugWidgets.h"
#include "framework/utils/ObjectFactory.h"
#include "game/flow/debug/ModeDebugColorProvider.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModesOrderController.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/storage/Preferences.h"
#include "platform/tasks/Task.h"

namespace Engine::Ui {
class Button;
class RectTransform;
class Text;
}  // namespace Engine::Ui

namespace Veltro::Modes {

using Orvane::DebugPanel::DebugInputField;
using Orvane::DebugPanel::FormatDebugText;

// A choice of named options; the label shows the selected one.
class DebugDropdown final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    std::vector<std::string> options;

    int value() const { return value_; }
    void SetValue(int index);
    // The next or previous option, round the list.
    void StepBy(int direction);
    void BindSteps(Engine::Ui::Button* previous, Engine::Ui::Button* next);

private:
    int value_ = 0;
    Engine::EventSubscription previous_;
    Engine::EventSubscription next_;
};

// A level number typed into a field and kept in the preferences under `key`
// (2 on a fresh device); numbers below 1 become 1.
class StoredLevelNumber {
public:
    static constexpr int Default = 2;
    StoredLevelNumber(std::shared_ptr<Engine::IPreferences> preferences, std::string key);

    int Value() const { return preferences_->GetInt(key_, Default); }
    // Parses the text; a text that is no number keeps the stored value.
    int Store(const std::string& text);

private:
    std::shared_ptr<Engine::IPreferences> preferences_;
    std::string key_;
};

// Jumps to the selected mode and goes home there.
class ChooseModeDebug final : public Engine::Component, public Orvane::Core::Injectable<ChooseModeDebug> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController) {
        gameModesController_ = std::move(gameModesController);
    }
    Engine::ObjectRef<DebugDropdown> dropdownList;
    std::vector<GameModeType> availableTypes;

    Engine::Task<void> ChangeToSelectedMode();

protected:
    void Awake() override;

private:
    std::shared_ptr<GameModesController> gameModesController_;
};

// "Mode: {0}" with the current mode.
class CurrentModeLabel final : public Engine::Component, public Orvane::Core::Injectable<CurrentModeLabel> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController) {
        gameModesController_ = std::move(gameModesController);
    }
    Engine::ObjectRef<Engine::Ui::Text> label;
    std::string text = "Mode: {0}";

protected:
    void Awake() override;

private:
    std::shared_ptr<GameModesController> gameModesController_;
};

// Its mode's name in its mode's colour.
class ModeNameDebug final : public Engine::Component, public Orvane::Core::Injectable<ModeNameDebug> {
public:
    void Construct(std::shared_ptr<GameMode> gameMode, std::shared_ptr<ModeDebugColorProvider> colors) {
        gameMode_ = std::move(gameMode);
        colors_ = std::move(colors);
    }
    Engine::ObjectRef<Engine::Ui::Text> label;

protected:
    void Awake() override;

private:
    std::shared_ptr<GameMode> gameMode_;
    std::shared_ptr<ModeDebugColorProvider> colors_;
};

// Shared by the two level fields: shows the stored number at start and stores edits.
class LevelNumberDebug : public Engine::Component {
public:
    Engine::ObjectRef<DebugInputField> field;
    int currentLevel = StoredLevelNumber::Default;

protected:
    void UseStore(std::shared_ptr<Engine::IPreferences> preferences, std::string key);
    void Start() override;
    void CloseDebugPanel();

private:
    void Show(int number);

    std::unique_ptr<StoredLevelNumber> stored_;
    Engine::EventSubscription endEdit_;
};

// The current mode's level to jump to, under "DebugLevelNumber" + the mode name.
class ChooseLevelDebug final : public LevelNumberDebug, public Orvane::Core::Injectable<ChooseLevelDebug> {
public:
    static std::string KeyFor(GameModeType type) { return "DebugLevelNumber" + ToString(type); }
    void Construct(std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher,
                   std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<GameModeType> gameModeType,
                   std::shared_ptr<Engine::IPreferences> preferences);
    // Moves the mode to the level, restarts it and closes the panel.
    void MoveTo();

private:
    std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

// The total level to jump to, under "DebugModeLevelNumber".
class ChooseModeLevelDebug final : public LevelNumberDebug, public Orvane::Core::Injectable<ChooseModeLevelDebug> {
public:
    static constexpr const char* Key = "DebugModeLevelNumber";
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController,
                   std::shared_ptr<GameModesController> gameModesController,
                   std::shared_ptr<Engine::IPreferences> preferences);
    // Resets the modes to the total level, restarts the current one and closes the panel.
    void MoveTo();

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
    std::shared_ptr<GameModesController> gameModesController_;
};

// A level number label: `text` with the number + offset, set when it wakes.
class LevelLabelDebug : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    std::string text = "Level: {0}";
    int offset = 0;

protected:
    void Awake() override;
    virtual int LevelNumber() const = 0;
};

class CurrentLevelLabel final : public LevelLabelDebug, public Orvane::Core::Injectable<CurrentLevelLabel> {
public:
    void Construct(std::shared_ptr<LevelBased::ILevelProvider> levelProvider) { levelProvider_ = std::move(levelProvider); }

protected:
    int LevelNumber() const override { return levelProvider_->CurrentLevelNumber(); }

private:
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
};

class CurrentModeLevelLabel final : public LevelLabelDebug, public Orvane::Core::Injectable<CurrentModeLevelLabel> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController) {
        gameModesController_ = std::move(gameModesController);
    }
    GameModeType gameModeType = GameModeType::Alpha;

protected:
    int LevelNumber() const override;

private:
    std::shared_ptr<GameModesController> gameModesController_;
};

class CurrentTotalModeLevelLabel final : public LevelLabelDebug,
                                         public Orvane::Core::Injectable<CurrentTotalModeLevelLabel> {
public:
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController) {
        modesOrderController_ = std::move(modesOrderController);
    }

protected:
    int LevelNumber() const override { return modesOrderController_->GetTotalCurrentLevel(); }

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
};

// End the level on the injected mode's bus.
class LevelDebug final : public Engine::Component, public Orvane::Core::Injectable<LevelDebug> {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }
    void Complete();
    void Restart();
    void Fail();

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

// The same on the current mode's bus.
class ModeLevelDebug final : public Engine::Component, public Orvane::Core::Injectable<ModeLevelDebug> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController) {
        gameModesController_ = std::move(gameModesController);
    }
    void Complete();
    void Restart();
    void Fail();

private:
    Engine::SignalBus& Bus() const { return *gameModesController_->CurrentMode()->SignalBus(); }
    std::shared_ptr<GameModesController> gameModesController_;
};

// On a mode's own tab: the buttons below it take presses only while that mode is the
// current one, so a level signal never reaches a mode whose scene is not loaded.
class CurrentModeOnly final : public Engine::Component, public Orvane::Core::Injectable<CurrentModeOnly> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController, std::shared_ptr<GameModeType> type) {
        gameModesController_ = std::move(gameModesController);
        type_ = std::move(type);
    }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<GameModesController> gameModesController_;
    std::shared_ptr<GameModeType> type_;
};

// One line of the level's configuration; as tall as its text's lines.
class LevelConfigElement final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> configInscription;
    float lineHeight = 52.0f;

    void Setup(const std::string& text);
    float CalculatedHeight() const { return calculatedHeight_; }

private:
    float calculatedHeight_ = 0.0f;
};

// The current level's configuration, a line per property: "Name: <b>value as JSON</b>".
class LevelConfigDebug final : public Engine::Component, public Orvane::Core::Injectable<LevelConfigDebug> {
public:
    void Construct(std::shared_ptr<LevelBased::ILevelProvider> levelProvider) { levelProvider_ = std::move(levelProvider); }
    std::string levelConfigElementPrefab;
    Engine::ObjectRef<Engine::Ui::RectTransform> panelRect;
    void SetFactory(std::shared_ptr<Orvane::Utils::IObjectFactory> factory) { factory_ = std::move(factory); }

    // The property lines of a configuration.
    static std::vector<std::string> LinesOf(const LevelBased::ILevelConfig<>& config);

protected:
    void Start() override;

private:
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
    std::shared_ptr<Orvane::Utils::IObjectFactory> factory_;
    std::vector<Engine::ObjectRef<LevelConfigElement>> elements_;
};

}  // namespace Veltro::Modes
