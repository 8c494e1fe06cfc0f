#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Engine {
class Transform;
namespace Ui {
class CanvasGroup;
class Image;
}  // namespace Ui
}  // namespace Engine

namespace Veltro::Granulo {

class Cell;

// Fades its canvas group out after a delay, then removes its object.
Engine::Tween FadeOutAndDestroy(Engine::Component& owner, Engine::Ui::CanvasGroup* group,
                                const Tools::TweenSettings<>& settings, float delay);

// A bar between two points of a path, green when the path is right and red when not; it
// fades out once placed and removes itself.
class CellViewConnection final : public Engine::Component {
public:
    Tools::TweenSettings<> disappearTweenSettings;
    float correctDelay = 1.2f;
    float wrongDelay = 0.4f;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::ObjectRef<Engine::Ui::Image> mainImage;
    Engine::Color correctColor{0.36f, 0.85f, 0.42f, 1.0f};
    Engine::Color wrongColor{0.93f, 0.3f, 0.3f, 1.0f};
    float delay = 0.0f;

    // World points; the bar's thickness is sizeCoef times its own height.
    void SetBetweenPoints(Engine::Vector3 a, Engine::Vector3 b, bool isCorrect, float sizeCoef);

protected:
    void Start() override;
    void OnDestroy() override { tween_.Kill(); }

private:
    Engine::Tween tween_;
};

// A cross over a wrong cell: fades out after a short delay and removes itself.
class ConnectionCrossView final : public Engine::Component {
public:
    Tools::TweenSettings<> disappearTweenSettings;
    float delay = 0.1f;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> canvasGroup;

protected:
    void Awake() override;
    void OnDestroy() override { tween_.Kill(); }

private:
    Engine::Tween tween_;
};

// Lays connections along a path of cells. The crosses and coins are not drawn.
class CellViewConnectionDrawer final : public Engine::Component {
public:
    // Makes a connection under the given parent.
    std::function<CellViewConnection&(Engine::Transform& parent)> cellViewConnectionPrefab;
    Engine::ObjectRef<Engine::Transform> connectionsParent;
    Engine::ObjectRef<Engine::Transform> wrongConnectionsParent;
    float delayBetweenCoins = 0.05f;
    float startCoinDelay = 0.3f;

    // One connection per neighbouring pair of cells, under the right or the wrong parent;
    // they are not placed.
    std::vector<CellViewConnection*> BuildPath(const std::vector<const Cell*>& cells, bool isCorrect);
    void BuildCrosses(const std::vector<const Cell*>& cells);
    void BuildCoins(const std::vector<const Cell*>& cells);
};

// The next-block panel's marker; it does nothing.
class NextBlockPanel final : public Engine::Component {};

}  // namespace Veltro::Granulo
