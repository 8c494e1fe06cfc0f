/*
 * Stretches coloured bars between world points and lets bars and crosses fade out and destroy
 * their own objects. For a bar, SetBetweenPoints has to run before Start, because it picks the
 * delay that Start passes to the fade. The drawer only creates bars through its prefab function;
 * placing them is left to the caller.
 */
#include "game/field/effects/CellViewConnection.h"

#include <cmath>

#include "game/field/effects/UiPlacement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/widgets/UiConstants.h"

namespace Veltro::Granulo {

Engine::Tween FadeOutAndDestroy(Engine::Component& owner, Engine::Ui::CanvasGroup* group,
                                const Tools::TweenSettings<>& settings, float delay) {
    // Held as a checked reference because the object may already be gone when the callback runs.
    Engine::ObjectRef<Engine::GameObject> object(&owner.gameObject());
    auto destroy = [object] {
        if (Engine::GameObject* o = object.Get()) Engine::Destroy(*o);
    };
    // With nothing to fade, the object vanishes right after the delay; the fade duration is not
    // added.
    if (!group) return Engine::Sequence::Create().AppendInterval(delay).AppendCallback(destroy).SetTarget(owner);
    // The callbacks hold the bare group pointer, so the tween must not outlive the group; both
    // views kill theirs in OnDestroy.
    return Engine::Tweens::Fade([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                                settings.duration)
        .SetEase(settings.ease)
        .SetDelay(delay)
        .SetTarget(owner)
        .OnComplete(destroy);
}

void CellViewConnection::SetBetweenPoints(Engine::Vector3 a, Engine::Vector3 b, bool isCorrect, float sizeCoef) {
    Engine::Transform& t = transform();
    if (auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&t)) {
        const float height = rect->sizeDelta().y;
        const float distance = Engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
        // One thickness is added to the length. With a multiplier of 1, a distance of 100, a
        // height of 20 and sizeCoef 0.5, the size becomes 110 by 10.
        rect->SetSizeDelta(
            {distance * Tools::Constants::UiConstants::SizeMultiplier() + sizeCoef * height, sizeCoef * height});
    }
    PlaceAtWorld(t, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f});
    const Engine::Vector2 direction{a.x - b.x, a.y - b.y};
    // Points that practically coincide give no usable direction, so the rotation stays as it was.
    // Otherwise the angle is in degrees: a at (0, 0) and b at (0, 10) give -90.
    if (direction.SqrMagnitude() > 0.00001f * 0.00001f)
        t.SetRotation(std::atan2(direction.y, direction.x) * 57.29578f);
    if (Engine::Ui::Image* image = mainImage.Get()) image->SetColor(isCorrect ? correctColor : wrongColor);
    delay = isCorrect ? correctDelay : wrongDelay;
}

void CellViewConnection::Start() { tween_ = FadeOutAndDestroy(*this, canvasGroup.Get(), disappearTweenSettings, delay); }

// The group, settings and delay are read here once; changing them after Awake does not affect the
// running fade.
void ConnectionCrossView::Awake() { tween_ = FadeOutAndDestroy(*this, canvasGroup.Get(), disappearTweenSettings, delay); }

std::vector<CellViewConnection*> CellViewConnectionDrawer::BuildPath(const std::vector<const Cell*>& cells,
                                                                     bool isCorrect) {
    std::vector<CellViewConnection*> made;
    Engine::Transform* parent = isCorrect ? connectionsParent.Get() : wrongConnectionsParent.Get();
    if (!parent || !cellViewConnectionPrefab) return made;
    // Starting at 1 handles short paths without a subtraction that could wrap: none or one cell
    // gives no bars, four cells give three.
    for (std::size_t i = 1; i < cells.size(); ++i) made.push_back(&cellViewConnectionPrefab(*parent));
    return made;
}

// Crosses and coins have no pictures of their own yet: both only walk the path.
void CellViewConnectionDrawer::BuildCrosses(const std::vector<const Cell*>& cells) {
    for ([[maybe_unused]] const Cell* cell : cells) {
    }
}

void CellViewConnectionDrawer::BuildCoins(const std::vector<const Cell*>& cells) {
    for ([[maybe_unused]] const Cell* cell : cells) {
    }
}

}  // namespace Veltro::Granulo
