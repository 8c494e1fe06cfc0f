/*
 * Builds a Level from its number in two lookups: the order provider gives the id, flag and
 * attempt, then the config provider finds that id in the mode's settings. The flag and attempt are
 * written into the found entry before it is wrapped with the number.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "game/flow/levels/Level.h"
#include "game/flow/levels/LevelBasedSettings.h"
#include "platform/di/Container.h"

namespace Veltro::LevelBased {

// Looks a level id up in the mode's asset: the first entry with that id.
template <class T>
class LevelConfigProvider final : public ILevelConfigProvider<T> {
public:
    using Contracts = std::tuple<ILevelConfigProvider<T>>;
    using Inject = Engine::Di::Deps<LevelBasedSettings<T>>;
    explicit LevelConfigProvider(std::shared_ptr<LevelBasedSettings<T>> settings) : settings_(std::move(settings)) {}

    std::shared_ptr<LevelConfig<T>> GetConfigFor(const std::string& levelId) override {
        // Iterates by reference because the address of the element is handed out. The returned
        // pointer shares ownership of the whole settings object while pointing at one entry, so
        // levelConfigs must not be resized while such pointers are in use.
        for (LevelConfig<T>& config : settings_->levelConfigs)
            if (config.LevelId() == levelId) return std::shared_ptr<LevelConfig<T>>(settings_, &config);
        // This is a std::logic_error, the kind LevelProvider catches when it restores a save and
        // looks for another level.
        throw std::invalid_argument("Cannot find config for " + levelId);
    }

private:
    std::shared_ptr<LevelBasedSettings<T>> settings_;
};

// A level number turned into its ordered entry, with the order's flag and attempt written into it.
template <class T>
class LevelBuilder final : public ILevelBuilder<T> {
public:
    using Contracts = std::tuple<ILevelBuilder<T>>;
    using Inject = Engine::Di::Deps<ILevelOrderProvider, ILevelConfigProvider<T>>;
    LevelBuilder(std::shared_ptr<ILevelOrderProvider> orderProvider, std::shared_ptr<ILevelConfigProvider<T>> configProvider)
        : orderProvider_(std::move(orderProvider)), configProvider_(std::move(configProvider)) {}

    std::shared_ptr<ILevel<T>> BuildLevel(int levelNumber) override {
        const LevelOrder order = orderProvider_->GetLevelOrderByNumber(levelNumber);
        std::shared_ptr<LevelConfig<T>> config = configProvider_->GetConfigFor(order.LevelId);
        // The entry belongs to the asset, so these writes show in every level that holds it. When
        // an id comes round again, its attempt changes from 1 to 2 for all of them.
        config->SetIsTutorial(order.IsTutorial);
        config->SetAttemptNumber(order.AttemptNumber);
        return std::make_shared<Level<T>>(levelNumber, std::move(config));
    }

private:
    std::shared_ptr<ILevelOrderProvider> orderProvider_;
    std::shared_ptr<ILevelConfigProvider<T>> configProvider_;
};

}  // namespace Veltro::LevelBased
