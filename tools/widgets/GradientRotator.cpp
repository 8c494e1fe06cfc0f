#include "tools/widgets/GradientRotator.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Tools::Ui {

void GradientRotator::Update() {
    angle = std::fmod(angle + Engine::Time::deltaTime() * static_cast<float>(speed), 360.0f);
    float shown = std::fmod(angle, 360.0f);
    if (shown < 0) shown += 360.0f;
    // Setting the angle marks the graphic for a rebuild.
    if (Engine::Ui::UiGradient* g = gradient.Get()) g->SetAngle(shown);
}

}  // namespace Veltro::Tools::Ui
