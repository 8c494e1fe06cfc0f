#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace Veltro::Tools::Ui {

// A hard shadow under the graphic plus `iterations` soft layers spreading further out,
// drawn innermost first, then the hard shadow, then the graphic.
class DoubleShadow : public Engine::Ui::BaseMeshEffect {
public:
    Engine::Color effectColor{0, 0, 0, 1};
    Engine::Vector2 effectDistance{0, -15};
    bool isShadowOn = true;
    Engine::Color shadowColor{0, 0, 0, 0.25f};
    Engine::Vector2 shadowDistance{0, -15};
    bool useGraphicAlpha = true;
    // Alpha factor per soft layer over t in [0, 1].
    std::function<float(float)> shadowCurve = [](float t) { return 1.0f - 0.9f * t; };
    int iterations = 5;
    // Growth of the outermost layer, in percent of the vertex position.
    Engine::Vector2 shadowSpread{0, 0};

    void ModifyMesh(std::vector<Engine::Ui::UiVertex>& vertices) override;
    // The shadowed stream of a triangle list; the buffer is kept for the next rebuild.
    const std::vector<Engine::Ui::UiVertex>& DropShadowEffect(const std::vector<Engine::Ui::UiVertex>& vertices);
    void UpdateMesh() const;

private:
    std::vector<Engine::Ui::UiVertex> uiVertices_;
};

}  // namespace Veltro::Tools::Ui
