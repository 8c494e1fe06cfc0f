/*
 * Builds the hand's picture as a small tree of raycast-free images and returns pointers to the
 * parts that get animated. The canvas group sits on the root, so one alpha fades the whole
 * picture.
 */
#include "tools/tutorial/HandLook.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Tools {

HandLook BuildHandLook(const char* name, Engine::Transform& parent, const Engine::SpriteRegistry& sprites) {
    using Ui::Hex;
    using Ui::Place;
    HandLook look;
    look.root = &Place(name, &parent, {0.5f, 0.5f}, {0, 0}, {200, 200});
    look.group = &look.root->gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    // The shadow is a sibling of the finger, not its child, so it can slide on its own; the glow
    // and tip are children and scale with the finger.
    look.shadow = &Place("Shadow", look.root, {0.5f, 0.5f}, {14, -18}, {150, 150});
    Ui::AddImage(*look.shadow, &sprites, "circle", {0, 0, 0, 0.35f}, {.raycast = false});
    look.hand = &Place("Finger", look.root, {0.5f, 0.5f}, {0, 0}, {150, 150});
    Ui::AddImage(Place("Glow", look.hand, {0.5f, 0.5f}, {0, 0}, {230, 230}), &sprites, "glow", Hex(0xFFE3C2, 0.45f),
                 {.raycast = false});
    Ui::AddImage(*look.hand, &sprites, "circle", Hex(0xFFF4E6, 0.95f), {.raycast = false});
    Ui::AddImage(Place("Tip", look.hand, {0.5f, 0.5f}, {0, 0}, {86, 86}), &sprites, "circle", Hex(0xFF8A3D),
                 {.raycast = false});
    return look;
}

}  // namespace Veltro::Tools
