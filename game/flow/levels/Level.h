/*
 * Defines the types that carry a level number to a playable level and the interfaces over a mode's
 * level state. An order provider maps the number to an id, a tutorial flag and an attempt; a
 * config provider maps the id to a config; a builder joins both into an ILevel. The state is then
 * split into a read side, a write side and a view typed by the mode's level data.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "game/flow/levels/LevelConfig.h"

namespace Veltro::LevelBased {

// Which entry to play for a level number.
struct LevelOrder {
    LevelOrder(std::string levelId, bool isTutorial, int attemptNumber)
        : LevelId(std::move(levelId)), IsTutorial(isTutorial), AttemptNumber(attemptNumber) {}
    // The const members make an order a fixed answer: it can be copied when constructed but not
    // assigned over.
    const std::string LevelId;
    const bool IsTutorial;
    const int AttemptNumber;
};

template <class T>
class ILevel {
public:
    virtual ~ILevel() = default;
    virtual int LevelNumber() const = 0;
    virtual const std::shared_ptr<ILevelConfig<T>>& Config() const = 0;
    // Reads through Config(), so an implementation supplies just the number and the config. The
    // config must not be null, and the returned reference lives only as long as it does.
    virtual const T& LevelData() const { return Config()->LevelData(); }
};

template <class T>
class Level final : public ILevel<T> {
public:
    Level(int levelNumber, std::shared_ptr<ILevelConfig<T>> config)
        : levelNumber_(levelNumber), config_(std::move(config)) {}
    int LevelNumber() const override { return levelNumber_; }
    const std::shared_ptr<ILevelConfig<T>>& Config() const override { return config_; }

private:
    int levelNumber_;
    std::shared_ptr<ILevelConfig<T>> config_;
};

// Read side of a mode's level state.
class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    virtual int CurrentLevelNumber() const = 0;
    virtual int PendingLevelNumber() const = 0;
    // Returns the mode-independent view, so callers need not know the level data type.
    virtual const ILevelConfig<>& CurrentLevelConfig() const = 0;
};

// Write side: the pending level moves, then becomes current.
class ILevelSwitcher {
public:
    virtual ~ILevelSwitcher() = default;
    virtual void MoveToNext() = 0;
    virtual void MoveTo(int levelNumber) = 0;
    // Until this call the current level stays as it was. With level 4 both current and pending,
    // MoveToNext makes 5 pending, and this makes 5 current.
    virtual void ApplyPendingLevel() = 0;
};

template <class T>
class IModeLevelProvider {
public:
    virtual ~IModeLevelProvider() = default;
    virtual int CurrentLevelNumber() const = 0;
    virtual const std::shared_ptr<ILevel<T>>& CurrentLevel() const = 0;
    virtual std::shared_ptr<ILevel<T>> GetLevelByNumber(int levelNumber) = 0;
};

template <class T>
class ILevelBuilder {
public:
    virtual ~ILevelBuilder() = default;
    virtual std::shared_ptr<ILevel<T>> BuildLevel(int levelNumber) = 0;
};

template <class T>
class ILevelConfigProvider {
public:
    virtual ~ILevelConfigProvider() = default;
    // The asset's own entry (shared, not a copy).
    virtual std::shared_ptr<LevelConfig<T>> GetConfigFor(const std::string& levelId) = 0;
};

class ILevelOrderProvider {
public:
    virtual ~ILevelOrderProvider() = default;
    virtual LevelOrder GetLevelOrderByNumber(int levelNumber) = 0;
};

}  // namespace Veltro::LevelBased
