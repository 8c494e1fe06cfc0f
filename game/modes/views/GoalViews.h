#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::Ui
namespace Veltro::Tools::Ui {
class ProgressBar;
}

namespace Veltro::Granulo {

class Goal;
class GoalController;
class GoalStyleProvider;

// Follows the current goal of the controller: Prepare (called at Start) takes the goal
// of the level being played, Release (at destroy) lets it go.
class GoalFollower {
public:
    void Follow(const std::shared_ptr<Goal>& goal, std::function<void()> onUpdated);
    void Release();
    Goal* Current() const { return goal_.get(); }

private:
    std::shared_ptr<Goal> goal_;
    Engine::EventSubscription updated_;
};

// The goal's explanation with the remaining amount in the highlight colour.
class GoalView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<GoalController> goalController);

    Engine::Color highlightedColor = Engine::Color::white();
    Engine::ObjectRef<Engine::Ui::Text> goalLabel;

    void Prepare();
    void Release() { follower_.Release(); }

protected:
    void Start() override { Prepare(); }
    void OnDestroy() override { Release(); }

private:
    void UpdateView();

    std::shared_ptr<GoalController> goalController_;
    GoalFollower follower_;
};

// The remaining amount, then the colour name and goal word, in the goal's colour, with an
// optional progress bar and fill image.
class GoalView2 : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<GoalController> goalController, std::shared_ptr<GoalStyleProvider> goalStyleProvider);

    Engine::ObjectRef<Engine::Ui::Text> goalText;
    float goalsAmountSize = 100.0f;  // percent
    float goalsTypeSize = 100.0f;    // percent
    Engine::ObjectRef<Engine::Ui::RectTransform> layoutGroupTransform;
    Engine::ObjectRef<Tools::Ui::ProgressBar> progressBar;
    Engine::ObjectRef<Engine::Ui::Image> fillImage;

    // The bar starts empty, the text and layout at once.
    void Prepare();
    void Release() { follower_.Release(); }

protected:
    void Start() override { Prepare(); }
    void OnDestroy() override { Release(); }

private:
    void UpdateView();

    std::shared_ptr<GoalController> goalController_;
    std::shared_ptr<GoalStyleProvider> goalStyleProvider_;
    GoalFollower follower_;
    // The goal text around its value, made for this goal and colour.
    const Goal* textGoal_ = nullptr;
    int textColorType_ = -1;
    std::string textHead_, textTail_, shownText_;
};

// Once, at Start: how much of the goal is still to go, in whole percent.
class OnlyXToFinishView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<GoalController> goalController, std::shared_ptr<GoalStyleProvider> goalStyleProvider);

    Engine::ObjectRef<Engine::Ui::Text> label;
    Engine::ObjectRef<Tools::Ui::ProgressBar> progressBar;
    std::string text = "Only {0}% to finish";
    Engine::ObjectRef<Engine::Ui::Image> fillImage;

    void Show();

protected:
    void Start() override { Show(); }

private:
    std::shared_ptr<GoalController> goalController_;
    std::shared_ptr<GoalStyleProvider> goalStyleProvider_;
};

// The colour a goal is shown in: its colour set's UI colour, set 0 without a colour.
Engine::Color GoalUiColor(const Goal& goal, const GoalStyleProvider& style);
// Reached share of the goal, 0 to 1 (1 for a goal of nothing).
float GoalProgress(const Goal& goal);

}  // namespace Veltro::Granulo
