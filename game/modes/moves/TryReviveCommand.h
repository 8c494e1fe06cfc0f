#pragma once
#include <functional>
#include <memory>

#include "game/flow/time/LevelTimeCounterController.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/moves/ReviveController.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// Why the level failed, as the revive window titles it ("Out of space", "Out of moves").
enum class ReviveFailReason { Space, Moves };

// Shows the revive offer; exactly one of the callbacks runs when the player chooses.
class IReviveOffer {
public:
    virtual ~IReviveOffer() = default;
    virtual void Show(ReviveFailReason reason, std::function<void()> onSuccess, std::function<void()> onReject) = 0;
};

// Offers a revive when one is allowed; answers whether it was accepted and applied.
class TryReviveCommand {
public:
    using Inject = Engine::Di::Deps<IReviveOffer, ReviveController, LevelBased::ITimeCounterController,
                                    Engine::Di::Optional<MovesController>>;
    TryReviveCommand(std::shared_ptr<IReviveOffer> windowCreator, std::shared_ptr<ReviveController> reviveController,
                     std::shared_ptr<LevelBased::ITimeCounterController> levelTimeCounterController,
                     std::shared_ptr<MovesController> movesController);

    Engine::Task<bool> Execute();
    // Ends the current offer's wait without a result.
    void Unlock();

private:
    struct Offer {
        Engine::TaskCompletionSource<void> tcs;
        std::shared_ptr<bool> reviveResult = std::make_shared<bool>(false);
    };
    // Holds only the task and the result, never the completion source: once every holder
    // of the offer is gone the wait is abandoned instead of keeping itself alive.
    static Engine::Task<bool> Await(Engine::Task<void> answered, std::shared_ptr<const bool> reviveResult);

    std::shared_ptr<IReviveOffer> windowCreator_;
    std::shared_ptr<ReviveController> reviveController_;
    std::shared_ptr<LevelBased::ITimeCounterController> levelTimeCounterController_;
    std::shared_ptr<MovesController> movesController_;
    std::shared_ptr<Offer> offer_;
};

}  // namespace Veltro::Granulo
