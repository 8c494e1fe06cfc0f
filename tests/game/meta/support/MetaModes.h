/*
 * Drives a real GameModesController in tests through three stub modes that carry level numbers but
 * no fields or configs. ThreeModes wires the bus, the stubs and the controller, and Enter then
 * moves the whole set to a mode and level. The stubs finish their enter and exit tasks at once, so
 * a switch never waits on them.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/GameModesController.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo::Testing {

// Current and pending are the same number, and the move methods leave it alone; a test sets it by
// writing current.
class NumberLevels final : public LevelBased::ILevelProvider, public LevelBased::ILevelSwitcher {
public:
    int CurrentLevelNumber() const override { return current; }
    int PendingLevelNumber() const override { return current; }
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { throw std::logic_error("no configs"); }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void ApplyPendingLevel() override {}
    int current = 1;
};

class NumberMode final : public Modes::GameMode {
public:
    // The one levels object serves as both provider and switcher.
    NumberMode(Modes::GameModeType type, std::shared_ptr<NumberLevels> levels)
        : GameMode(nullptr, nullptr, nullptr, nullptr, levels, levels, nullptr), type_(type) {}
    Modes::GameModeType Type() const override { return type_; }
    Engine::Task<void> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<void> Exit() override { return Engine::CompletedTask(); }

private:
    Modes::GameModeType type_;
};

// The three modes with their level numbers; Alpha is current until Enter.
struct ThreeModes {
    ThreeModes() {
        bus->DeclareSignal<Modes::SwitchedMode>();
        std::vector<std::shared_ptr<Modes::GameMode>> modes;
        for (auto type : {Modes::GameModeType::Alpha, Modes::GameModeType::Beta, Modes::GameModeType::Gamma}) {
            levels.push_back(std::make_shared<NumberLevels>());
            modes.push_back(std::make_shared<NumberMode>(type, levels.back()));
        }
        controller = std::make_shared<Modes::GameModesController>(modes, bus);
        controller->Initialize();
    }
    void Enter(Modes::GameModeType type, int level) {
        // The type is the index, so the enum values must match the push order in the constructor.
        // The number is written before the switch, so code that reacts to the switch already reads
        // it.
        levels[static_cast<int>(type)]->current = level;
        if (controller->CurrentModeType() != type) controller->ChangeModeTo(type).Result();
    }

    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::vector<std::shared_ptr<NumberLevels>> levels;
    std::shared_ptr<Modes::GameModesController> controller;
};

}  // namespace Veltro::Granulo::Testing
