#pragma once

namespace Veltro::Granulo {

struct ScoreSettings {
    static constexpr const char* TypeName = "ScoreSettings";

    int scorePerBlockStepDuringSwipe = 10;
    int scorePerCellWhenLineCompleting = 10;
    float scoreModule = 100.0f;  // divisor of both amounts
    float mean = 50.0f;          // of the assumed normal distribution of best scores
    float std = 10.0f;

    template <class V>
    void Visit(V& v) {
        v("scorePerBlockStepDuringSwipe", scorePerBlockStepDuringSwipe);
        v("scorePerCellWhenLineCompleting", scorePerCellWhenLineCompleting);
        v("scoreModule", scoreModule);
        v("mean", mean);
        v("std", std);
    }
};

}  // namespace Veltro::Granulo
