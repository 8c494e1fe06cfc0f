#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/update/FieldUpdater.h"
#include "platform/core/Object.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

enum class ScoreUpdateType { SwipeBlockStep = 0, Line = 1 };

// The level's score, from cleared grains and swiped rows, and the best score.
class ScoreManager : public Engine::Object {
public:
    ScoreManager(std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<const ScoreSettings> scoreSettings,
                 std::shared_ptr<const FieldUpdater> fieldUpdater, std::shared_ptr<ScoreSave> scoreSave);

    // A new level: score 0, listening to the current field.
    void Prepare();
    void OnLineWasCompleted(int cells, int colorId);
    void OnBlockMovedOneStepDown();
    void TryUpdateMaxScore();

    int CurrentValue = 0;          // shown: CurrentRealValue rounded, halves to even
    float CurrentRealValue = 0.0f;

    Tools::Event<ScoreUpdateType> WasUpdated;
    Tools::Event<> WasNewMaxReached;

private:
    void Add(int points, ScoreUpdateType type);

    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<const ScoreSettings> scoreSettings_;
    std::shared_ptr<const FieldUpdater> fieldUpdater_;
    std::shared_ptr<ScoreSave> scoreSave_;
    bool isNewMax_ = false;
    Tools::Event<int, int>::Subscription lineSubscription_;
    Tools::Event<>::Subscription stepSubscription_;
};

}  // namespace Veltro::Granulo
