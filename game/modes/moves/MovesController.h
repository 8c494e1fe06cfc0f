#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// The Alpha level's move budget: one move per landed block; when the last move is
// spent the next block is taken away, the sand settles and LevelFailing is fired.
class MovesController {
public:
    using Inject = Engine::Di::Deps<IAlphaLevelProvider, AlphaLevelBasedSettings, FieldProvider, FieldUpdater,
                                    Engine::SignalBus>;
    MovesController(std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider,
                    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings,
                    std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<FieldUpdater> fieldUpdater,
                    std::shared_ptr<Engine::SignalBus> signalBus);

    // After the spawner: the budget is the level's moves times its region's movesCoef.
    void Prepare();
    void OnLevelEnding();
    // Arms the out-of-moves end again.
    void Revive() { wasFired_ = false; }
    void AddMoves(int additionalMoves);

    int CurrentMovesAmount = 0;
    int StartMovesAmount = 0;
    Tools::Event<> WasUpdated;

private:
    void OnBlockLanded();
    void RunOutOfMoves();

    std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider_;
    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<FieldUpdater> fieldUpdater_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    bool wasFired_ = false;
    Tools::Event<Block&>::Subscription blockLanded_;
    Tools::Event<>::Subscription settled_;
};

}  // namespace Veltro::Granulo
