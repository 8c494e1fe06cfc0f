#pragma once
#include <string>
#include <vector>

#include "game/flow/levels/LevelConfig.h"

namespace Veltro::LevelBased {

// How level numbers map onto the level lists.
struct LevelsOrder {
    bool cyclingEnabled = false;
    int cyclingStartNumber = 1;
    bool randomEnabled = false;
    int randomStartNumber = 1;
    int randomSeed = 42;
    std::vector<std::string> tutorialLevelsOrder;
    std::vector<std::string> mainLevelsOrder;

    template <class V>
    void Visit(V& v) {
        v("cyclingEnabled", cyclingEnabled);
        v("cyclingStartNumber", cyclingStartNumber);
        v("randomEnabled", randomEnabled);
        v("randomStartNumber", randomStartNumber);
        v("randomSeed", randomSeed);
        v("tutorialLevelsOrder", tutorialLevelsOrder);
        v("mainLevelsOrder", mainLevelsOrder);
    }
};

// Waits before the result windows open, in seconds.
struct LevelDelaySettings {
    float levelFailingDelay = 0.5f;
    float levelCompletingDelay = 0.5f;

    template <class V>
    void Visit(V& v) {
        v("levelFailingDelay", levelFailingDelay);
        v("levelCompletingDelay", levelCompletingDelay);
    }
};

// A mode's level asset. LevelBasedSettings<> is the part the flow reads; each mode
// derives its own asset (with a TypeName) from LevelBasedSettings<ItsLevelData>.
template <class T = void>
class LevelBasedSettings;

template <>
class LevelBasedSettings<void> {
public:
    virtual ~LevelBasedSettings() = default;
    virtual void Initialize() {}

    LevelsOrder levelsOrder;
    LevelDelaySettings levelDelaySettings;

    template <class V>
    void Visit(V& v) {
        v("levelsOrder", levelsOrder);
        v("levelDelaySettings", levelDelaySettings);
    }
};

template <class T>
class LevelBasedSettings : public LevelBasedSettings<void> {
public:
    std::vector<LevelConfig<T>> levelConfigs;

    template <class V>
    void Visit(V& v) {
        LevelBasedSettings<void>::Visit(v);
        v("levelConfigs", levelConfigs);
    }
};

}  // namespace Veltro::LevelBased
