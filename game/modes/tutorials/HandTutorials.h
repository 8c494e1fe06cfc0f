/*
 * Declares the hand hints that a tutorial shows and hides. The public calls live in the base
 * class, which asks the concrete lesson for its gesture through ShowHint. Injection takes the same
 * route: each lesson passes itself to a shared helper, which injects it only where a hand provider
 * exists and otherwise turns its object off.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace Engine {
class Transform;
}
namespace Veltro::Tools {
class TutorialHand;
}

namespace Veltro::Modes {

class TutorialExplanationText;

// A hint of the hand with its caption; Hide removes both.
class HandTutorial : public Engine::Component {
public:
    void Construct(std::shared_ptr<Orvane::Utils::IProvider<Tools::TutorialHand>> tutorialHandProvider) {
        tutorialHandProvider_ = std::move(tutorialHandProvider);
    }

    // May be unset; the gesture then uses the zero position.
    Engine::ObjectRef<Engine::Transform> startPoint;
    Engine::ObjectRef<TutorialExplanationText> tutorialExplanationText;
    // Read on each Show, so a change takes effect the next time the hint appears.
    std::string text;

    void Show();
    void Hide();

protected:
    explicit HandTutorial(std::string defaultText) : text(std::move(defaultText)) {}
    // Only where a scene holds the tutorial hand (the falling-block modes); elsewhere it turns
    // its object off.
    bool HasHand(Engine::Di::Container& container);
    // T keeps the lesson's concrete type, so the container is given a DragTutorial, for example,
    // and not the abstract base.
    template <class T>
    void InjectWhenHanded(Engine::Di::Container& container, T& lesson) {
        if (HasHand(container)) container.Inject(lesson);
    }
    // Called by Show only when a hand exists, which is why it takes a reference.
    virtual void ShowHint(Tools::TutorialHand& hand) = 0;

private:
    // Null until Construct runs; Show and Hide check for that.
    std::shared_ptr<Orvane::Utils::IProvider<Tools::TutorialHand>> tutorialHandProvider_;
};

// A hint that runs from startPoint to endPoint.
class TwoPointHandTutorial : public HandTutorial {
public:
    Engine::ObjectRef<Engine::Transform> endPoint;

protected:
    using HandTutorial::HandTutorial;
};

class DragTutorial final : public TwoPointHandTutorial, public Orvane::Core::Injectable<DragTutorial> {
public:
    // Replaces the plain injection of Injectable, so the check for a hand comes first.
    void InjectFrom(Engine::Di::Container& container) override { InjectWhenHanded(container, *this); }
    DragTutorial() : TwoPointHandTutorial("DRAG to move block horizontally!") {}

protected:
    void ShowHint(Tools::TutorialHand& hand) override;
};

class SwipeTutorial final : public TwoPointHandTutorial, public Orvane::Core::Injectable<SwipeTutorial> {
public:
    void InjectFrom(Engine::Di::Container& container) override { InjectWhenHanded(container, *this); }
    SwipeTutorial() : TwoPointHandTutorial("Land block with a SWIPE!") {}

protected:
    void ShowHint(Tools::TutorialHand& hand) override;
};

// Needs one point only, so it derives from the base directly and has no endPoint.
class TapTutorial final : public HandTutorial, public Orvane::Core::Injectable<TapTutorial> {
public:
    void InjectFrom(Engine::Di::Container& container) override { InjectWhenHanded(container, *this); }
    TapTutorial() : HandTutorial("TAP to rotate block!") {}

protected:
    void ShowHint(Tools::TutorialHand& hand) override;
};

}  // namespace Veltro::Modes
