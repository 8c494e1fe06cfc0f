/*
 * Provides in-memory doubles for game mode tests: level numbers that move without level data, and
 * a mode that counts its entries and exits and completes them at once. A move changes only the
 * pending number, and the current one follows when the pending level is applied. The mode passes
 * one shared level object to its base as both provider and switcher, so a test that reaches it
 * through the mode changes the same numbers.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameMode.h"

namespace Veltro::Modes::Testing {

// Level numbers without level data.
class FakeLevels final : public LevelBased::ILevelProvider, public LevelBased::ILevelSwitcher {
public:
    int CurrentLevelNumber() const override { return current; }
    int PendingLevelNumber() const override { return pending; }
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { throw std::logic_error("no configs"); }
    // Counts from the pending number, so two calls before an apply lead from 1 to 3.
    void MoveToNext() override { MoveTo(pending + 1); }
    void MoveTo(int n) override { pending = n; }
    void ApplyPendingLevel() override { current = pending; }
    // Puts both numbers on one level, leaving no move pending.
    void Set(int n) { current = pending = n; }

    int current = 1;
    int pending = 1;
};

// A mode whose entry and exit complete at once and are counted.
class FakeMode final : public GameMode {
public:
    FakeMode(GameModeType type, std::shared_ptr<FakeLevels> levels)
        : GameMode(nullptr, nullptr, nullptr, nullptr, levels, levels, nullptr), type_(type), levels_(levels) {}
    GameModeType Type() const override { return type_; }
    Engine::Task<void> Enter() override {
        ++enters;
        return Engine::CompletedTask();
    }
    Engine::Task<void> Exit() override {
        ++exits;
        return Engine::CompletedTask();
    }
    FakeLevels& Levels() { return *levels_; }

    int enters = 0;
    int exits = 0;

private:
    GameModeType type_;
    std::shared_ptr<FakeLevels> levels_;
};

}  // namespace Veltro::Modes::Testing
