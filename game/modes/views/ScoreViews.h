#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class RoutineRunner;
class Transform;
namespace Ui {
class Text;
}
}  // namespace Engine

namespace Veltro::Granulo {

class MaxScoreView;
class NewScoreImageLabel;
class ScoreManager;
class ScoreView;
class ScoreSave;
struct ScoreSettings;
class TopPlayerScorePercentage;

// The score labels of a level's window, each optional: the running score, the best score
// with its new-best badge, and the share of players the best score beats. Hidden in a mode
// that keeps no score.
class ScoreLabelsView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    ScoreLabelsView();
    ~ScoreLabelsView() override;

    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> scoreLabel;
    Engine::ObjectRef<Engine::Ui::Text> bestLabel;
    Engine::ObjectRef<Engine::Transform> newBestBadge;
    Engine::ObjectRef<Engine::Ui::Text> topPercentLabel;
    std::string bestText = "{0}";
    std::string topPercentText = "{0}";
    int topPercentSize = 100;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ScoreManager> scoreManager_;
    std::shared_ptr<ScoreSave> scoreSave_;
    std::shared_ptr<ScoreSettings> scoreSettings_;
    std::shared_ptr<Engine::RoutineRunner> routines_;
    std::unique_ptr<ScoreView> score_;
    std::unique_ptr<MaxScoreView> best_;
    std::unique_ptr<NewScoreImageLabel> newBest_;
    std::unique_ptr<TopPlayerScorePercentage> topPercent_;
};

}  // namespace Veltro::Granulo
