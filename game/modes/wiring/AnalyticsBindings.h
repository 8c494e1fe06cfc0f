#pragma once
#include <memory>

#include "game/flow/commands/LevelFlowPorts.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/moves/ReviveController.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The revive controller's event as the router's revive source.
class ReviveUsedSource final : public IReviveUsedSource {
public:
    using Contracts = std::tuple<IReviveUsedSource>;
    using Inject = Engine::Di::Deps<ReviveController>;
    explicit ReviveUsedSource(std::shared_ptr<ReviveController> revive) : revive_(std::move(revive)) {}
    Engine::Event<>& ReviveWasUsed() override { return revive_->ReviveWasUsed; }

private:
    std::shared_ptr<ReviveController> revive_;
};

// The level's move budget as the router's moves counter.
class MovesCounter final : public IMovesCounter {
public:
    using Contracts = std::tuple<IMovesCounter>;
    using Inject = Engine::Di::Deps<MovesController>;
    explicit MovesCounter(std::shared_ptr<MovesController> moves) : moves_(std::move(moves)) {}
    Engine::Event<>& WasUpdated() override { return moves_->WasUpdated; }
    int CurrentMovesAmount() const override { return moves_->CurrentMovesAmount; }

private:
    std::shared_ptr<MovesController> moves_;
};

// The failing command's level-lost report through the mode's router.
class RouterLevelLostReport final : public LevelBased::ILevelLostReport {
public:
    using Contracts = std::tuple<LevelBased::ILevelLostReport>;
    using Inject = Engine::Di::Deps<GameModeAnalyticsEventRouterAlpha>;
    explicit RouterLevelLostReport(std::shared_ptr<GameModeAnalyticsEventRouterAlpha> router)
        : router_(std::move(router)) {}
    void OnLevelFailing() override { router_->OnLevelFailing(); }

private:
    std::shared_ptr<GameModeAnalyticsEventRouterAlpha> router_;
};

// Alpha's analytics router (started, finished, out of space, out of moves, revive) and the
// level-lost report of its failing command.
void BindAlphaAnalytics(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
