#pragma once
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class UiGradient;
}

namespace Veltro::Tools::Ui {

// Turns a gradient effect by `speed` degrees per second of game time.
class GradientRotator : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::UiGradient> gradient;
    int speed = 10;
    float angle = 0.0f;

protected:
    void Update() override;
};

}  // namespace Veltro::Tools::Ui
