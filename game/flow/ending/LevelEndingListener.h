#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/di/Container.h"

namespace Veltro::LevelBased {

// A per-level controller that lets go of the level (its field, input, timers) when it ends.
class ILevelEndingListener {
public:
    virtual ~ILevelEndingListener() = default;
    virtual void OnLevelEnding() = 0;
};

// Any controller with an OnLevelEnding() seen as a listener.
template <class T>
class LevelEndingListener final : public ILevelEndingListener {
public:
    using Inject = Engine::Di::Deps<T>;
    explicit LevelEndingListener(std::shared_ptr<T> controller) : controller_(std::move(controller)) {}
    void OnLevelEnding() override { controller_->OnLevelEnding(); }

private:
    std::shared_ptr<T> controller_;
};

// The ids under which a mode container binds the listeners of its ending step.
namespace EndingIds {
inline constexpr Engine::Di::Id FieldUpdater = "FieldUpdater";
inline constexpr Engine::Di::Id FailingChecker = "LevelFailingChecker";
inline constexpr Engine::Di::Id GameInput = "GameInput";
inline constexpr Engine::Di::Id TimeCounter = "LevelTimeCounter";
inline constexpr Engine::Di::Id Feedbacks = "Feedbacks";
inline constexpr Engine::Di::Id Revive = "Revive";
inline constexpr Engine::Di::Id CompletingChecker = "CompletingChecker";
inline constexpr Engine::Di::Id Goal = "Goal";
inline constexpr Engine::Di::Id Moves = "Moves";
inline constexpr Engine::Di::Id GravityRamp = "GravityRamp";
}  // namespace EndingIds

// Binds controller T (resolved from the container) as the listener with that id.
template <class T>
void BindLevelEndingListener(Engine::Di::Container& container, std::string id) {
    container.Bind<ILevelEndingListener>().WithId(std::move(id)).template To<LevelEndingListener<T>>().AsSingle();
}

}  // namespace Veltro::LevelBased
