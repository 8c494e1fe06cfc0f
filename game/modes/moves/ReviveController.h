/*
 * Declares the revive limits, the source of the total level and the revive controllers that use
 * them. A caller asks CanRevive first and then calls ApplyReviving, which doesn't check the limits
 * itself. The usage count lasts for one level and is cleared by OnLevelEnding. The Alpha
 * controller overrides ApplyReviving to extend the base steps and shares the settings with it.
 */
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "game/field/checkers/LevelFailingChecker.h"
#include "game/field/model/Field.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/modes/moves/MovesController.h"
#include "platform/di/Container.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// Revive rules of a falling-block mode ("Settings/Alpha", "Settings/Beta").
struct ReviveSettings {
    static constexpr std::string_view TypeName = "ReviveSettings";

    // The default of 0 allows no revives until the settings raise it.
    int maxRevivesPerLevel = 0;
    // Inclusive: with 5, a revive can be offered from total level 5 on.
    int firstLevelToShow = 5;  // total level
    // A fraction of the field height, not a percentage from 0 to 100: 0.7 of 20 rows clears 14.
    float percentageOfTopLinesForClean = 0.7f;
    // Read only by ReviveControllerAlpha; the base revive grants no moves.
    int amountOfAdditionMoves = 10;

    // A new setting needs its own entry here, or visitors won't see it.
    template <class V>
    void Visit(V& v) {
        v("maxRevivesPerLevel", maxRevivesPerLevel);
        v("firstLevelToShow", firstLevelToShow);
        v("percentageOfTopLinesForClean", percentageOfTopLinesForClean);
        v("amountOfAdditionMoves", amountOfAdditionMoves);
    }
};

// The total level over all modes.
class ITotalLevelSource {
public:
    virtual ~ITotalLevelSource() = default;
    virtual int GetTotalCurrentLevel() const = 0;
};

// Narrows the modes controller to the one number the revive rules need, so they depend on the
// interface alone.
class ModesOrderTotalLevel final : public ITotalLevelSource {
public:
    using Contracts = std::tuple<ITotalLevelSource>;
    using Inject = Engine::Di::Deps<Modes::ModesOrderController>;
    explicit ModesOrderTotalLevel(std::shared_ptr<Modes::ModesOrderController> modesOrderController)
        : modesOrderController_(std::move(modesOrderController)) {}
    int GetTotalCurrentLevel() const override { return modesOrderController_->GetTotalCurrentLevel(); }

private:
    std::shared_ptr<Modes::ModesOrderController> modesOrderController_;
};

// Whether a failed level may be revived, and the revive itself: the top rows cleared,
// the loop and the overflow check running again and a new block in play.
class ReviveController {
public:
    using Inject = Engine::Di::Deps<ITotalLevelSource, ReviveSettings, FieldProvider, FieldUpdater, GameBlockSpawner,
                                    LevelFailingChecker>;
    ReviveController(std::shared_ptr<ITotalLevelSource> modesOrderController,
                     std::shared_ptr<ReviveSettings> reviveSettings, std::shared_ptr<FieldProvider> fieldProvider,
                     std::shared_ptr<FieldUpdater> fieldUpdater, std::shared_ptr<GameBlockSpawner> blockSpawner,
                     std::shared_ptr<LevelFailingChecker> levelFailingChecker);
    virtual ~ReviveController() = default;

    bool CanRevive() const;
    // Virtual so that a caller holding the base type still gets the mode's extra steps.
    virtual void ApplyReviving();
    // Without this reset, revives used on one level would count against the limit of the next.
    void OnLevelEnding() { revivingsUsageAmountOnLevel_ = 0; }
    int RevivingsUsageAmountOnLevel() const { return revivingsUsageAmountOnLevel_; }

    // Raised as the last step of the base revive, when the new block has been requested and the
    // failure check re-armed.
    Tools::Event<> ReviveWasUsed;

protected:
    // Protected because the Alpha controller reads its move grant from the same settings object.
    std::shared_ptr<ReviveSettings> reviveSettings_;

private:
    std::shared_ptr<ITotalLevelSource> modesOrderController_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<FieldUpdater> fieldUpdater_;
    std::shared_ptr<GameBlockSpawner> blockSpawner_;
    std::shared_ptr<LevelFailingChecker> levelFailingChecker_;
    int revivingsUsageAmountOnLevel_ = 0;
};

// The goal mode's revive also grants extra moves and arms the move counter again.
class ReviveControllerAlpha final : public ReviveController {
public:
    using Inject = Engine::Di::Deps<ITotalLevelSource, ReviveSettings, FieldProvider, FieldUpdater, GameBlockSpawner,
                                    LevelFailingChecker, MovesController>;
    ReviveControllerAlpha(std::shared_ptr<ITotalLevelSource> modesOrderController,
                          std::shared_ptr<ReviveSettings> reviveSettings, std::shared_ptr<FieldProvider> fieldProvider,
                          std::shared_ptr<FieldUpdater> fieldUpdater, std::shared_ptr<GameBlockSpawner> blockSpawner,
                          std::shared_ptr<LevelFailingChecker> levelFailingChecker,
                          std::shared_ptr<MovesController> movesController);

    void ApplyReviving() override;

private:
    // Must be the same controller that counts the level's moves, since the revive re-arms it and
    // adds to its budget.
    std::shared_ptr<MovesController> movesController_;
};

}  // namespace Veltro::Granulo
