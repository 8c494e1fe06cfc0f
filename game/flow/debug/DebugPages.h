#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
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
class Text;
}

namespace Veltro::Modes {

// A one-line text field of the debug panel: shows its text; EndEdit reports the text typed.
class DebugInputField final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    Engine::Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The player finished typing `text`.
    void EndEdit(std::string text);

private:
    std::string text_;
};

// A choice of named options; the label shows the selected one.
class DebugDropdown final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    std::vector<std::string> options;

    int value() const { return value_; }
    void SetValue(int index);

private:
    int value_ = 0;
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

// "{0}" in the pattern replaced by the value.
std::string FormatDebugText(const std::string& pattern, const std::string& value);

}  // namespace Veltro::Modes
