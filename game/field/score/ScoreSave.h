#pragma once
#include <string>

#include "framework/saves/Saveable.h"

namespace Veltro::Granulo {

// The best score over all levels and modes.
class ScoreSave : public Orvane::Saves::SelfSaveableComponent<ScoreSave> {
public:
    std::string SaveId() const override { return "ScoreSave"; }
    template <class V>
    void Visit(V& v) {
        v("MaxScore", MaxScore);
    }

    int MaxScore = 0;
};

}  // namespace Veltro::Granulo
