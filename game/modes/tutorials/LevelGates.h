/*
 * Declares components that show, hide or lock things by level. Injection hands over a controller
 * through Construct, the public fields hold the limit and the targets, and Awake compares the two.
 * The two total-level hiding gates leave the effect to a virtual Hide, while the other two act on
 * their targets directly.
 */
#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
namespace Ui {
class Button;
}
}  // namespace Engine

namespace Veltro::Modes {

// Checked once when it wakes: hides after the total level passes afterLevel.
class HideObjectAfterLevelTutor : public Engine::Component {
public:
    // Must run before Awake, which uses the controller without a null check.
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController) {
        modesOrderController_ = std::move(modesOrderController);
    }
    int afterLevel = 1;

protected:
    void Awake() override;
    // Called from Awake when the limit has been passed, and not called otherwise; there is no
    // matching show step.
    virtual void Hide() = 0;

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
};

// Injectable takes the concrete class as its argument, so it is added here and not on the abstract
// base.
class HideGameObjectAfterLevelTutorial final : public HideObjectAfterLevelTutor,
                                               public Orvane::Core::Injectable<HideGameObjectAfterLevelTutorial> {
public:
    Engine::ObjectRef<Engine::GameObject> object;

protected:
    void Hide() override;
};

// Checked once when it wakes: hides up to and including total level untilLevel.
class HideObjectUntilLevelTutor : public Engine::Component {
public:
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController) {
        modesOrderController_ = std::move(modesOrderController);
    }
    // The limit itself still hides: with 1, level 1 is hidden and level 2 leaves the object as it
    // was.
    int untilLevel = 1;

protected:
    void Awake() override;
    virtual void Hide() = 0;

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
};

class HideGameObjectUntilLevelTutorial final : public HideObjectUntilLevelTutor,
                                               public Orvane::Core::Injectable<HideGameObjectUntilLevelTutorial> {
public:
    Engine::ObjectRef<Engine::GameObject> object;

protected:
    void Hide() override;
};

// As the total-level gate, against one mode's own level number.
class HideObjectUntilModeLevelTutor final : public Engine::Component,
                                            public Orvane::Core::Injectable<HideObjectUntilModeLevelTutor> {
public:
    void Construct(std::shared_ptr<GameModesController> gameModesController) {
        gameModesController_ = std::move(gameModesController);
    }
    Engine::ObjectRef<Engine::GameObject> object;
    // Counted in the chosen mode's own levels, so progress in the total order does not open this
    // gate by itself.
    int untilLevel = 1;
    GameModeType gameModeType = GameModeType::Alpha;

protected:
    void Awake() override;

private:
    std::shared_ptr<GameModesController> gameModesController_;
};

// A button that stays off up to and including total level untilLevel, with a display
// for each state.
class DisableButtonUntilLevel final : public Engine::Component,
                                      public Orvane::Core::Injectable<DisableButtonUntilLevel> {
public:
    void Construct(std::shared_ptr<ModesOrderController> modesOrderController) {
        modesOrderController_ = std::move(modesOrderController);
    }
    // With 10, the button is locked at levels 1 to 10 and left alone from 11.
    int untilLevel = 10;
    Engine::ObjectRef<Engine::Ui::Button> button;
    // Awake sets the two displays to opposite states, whatever they were in the scene. Either may
    // be left empty.
    Engine::ObjectRef<Engine::GameObject> activeDisplay;
    Engine::ObjectRef<Engine::GameObject> inactiveDisplay;

protected:
    void Awake() override;

private:
    std::shared_ptr<ModesOrderController> modesOrderController_;
};

}  // namespace Veltro::Modes
