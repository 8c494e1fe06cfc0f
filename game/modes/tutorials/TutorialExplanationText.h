#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tweens/Tween.h"

namespace Engine::Ui {
class Text;
}

namespace Veltro::Modes {

// The caption under a tutorial hint: pops in from scale 0 and shrinks away.
class TutorialExplanationText final : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Text> label;
    float appearTime = 0.1f;

    void Show();
    void Hide();
    void SetExplanation(const std::string& text);
    void KillCurrentAnimation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Tween ScaleTo(float scale);

    Engine::Tween currentAnimation_;
};

}  // namespace Veltro::Modes
