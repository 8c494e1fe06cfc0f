#pragma once
#include "platform/tweens/Ease.h"

namespace Veltro::Granulo {

// Step intervals of the field loop, in seconds of game time.
struct FieldUpdateSettings {
    static constexpr const char* TypeName = "FieldUpdateSettings";

    float timeBetweenBlockSteps = 0.1f;
    float timeBetweenBlockStepsDragDownBoost = 0.05f;  // subtracted while the block is dragged down
    float timeBetweenBlockStepsSlowdown = 0.05f;       // subtracted while touched, when needSlowdown
    bool needSlowdown = false;
    float timeBetweenSandSteps = 0.1f;
    float timeBetweenSandStepsWheOutOfMoves = 0.03f;  // the settling routine's sand interval
    float swipeIncreaseSpeedTime = 0.1f;               // subtracted during a swipe drop
    Engine::EaseType swipeIncreaseSpeedEase = Engine::EaseType::OutQuad;
    float timeBetweenSandStepsInShop = 0.1f;
    float timeBetweenBlockSpawnInShop = 0.1f;

    template <class V>
    void Visit(V& v) {
        v("timeBetweenBlockSteps", timeBetweenBlockSteps);
        v("timeBetweenBlockStepsDragDownBoost", timeBetweenBlockStepsDragDownBoost);
        v("timeBetweenBlockStepsSlowdown", timeBetweenBlockStepsSlowdown);
        v("needSlowdown", needSlowdown);
        v("timeBetweenSandSteps", timeBetweenSandSteps);
        v("timeBetweenSandStepsWheOutOfMoves", timeBetweenSandStepsWheOutOfMoves);
        v("swipeIncreaseSpeedTime", swipeIncreaseSpeedTime);
        v("swipeIncreaseSpeedEase", swipeIncreaseSpeedEase);
        v("timeBetweenSandStepsInShop", timeBetweenSandStepsInShop);
        v("timeBetweenBlockSpawnInShop", timeBetweenBlockSpawnInShop);
    }
};

}  // namespace Veltro::Granulo
