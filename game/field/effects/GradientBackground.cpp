/*
 * Copies the skin's two colours to the gradient on the same object, once at Awake and again
 * whenever the skin reports a change; an object without a gradient is left alone.
 */
#include "game/field/effects/GradientBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Granulo {

void GradientBackground::Awake() {
    changed_ = skin_.CurrentItemWasChanged().Subscribe([this] { Apply(); });
    Apply();
}

void GradientBackground::Apply() {
    auto* gradient = GetComponent<Engine::Ui::UiGradient>();
    if (!gradient) return;
    const GradientBackColors colors = skin_.CurrentColors();
    gradient->SetColor1(colors.colorBack1);
    gradient->SetColor2(colors.colorBack2);
}

}  // namespace Veltro::Granulo
