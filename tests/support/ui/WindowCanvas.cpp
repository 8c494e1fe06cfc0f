/*
 * Builds the object tree that window tests draw on: a canvas, a stretched backdrop with an image
 * and a gradient, and optionally a UI root with one stretched parent for its windows. The caller
 * gets plain pointers into that tree, which own nothing.
 */
#include "tests/support/ui/WindowCanvas.h"

#include "framework/ui/UiRoot.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace Granulo::Testing {

WindowCanvas BuildWindowCanvas(bool withUiRoot) {
    Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
    canvas.AddComponent<Engine::Ui::Canvas>();
    Engine::Ui::RectTransform& back = Engine::Ui::CreateRect("Background", &canvas.transform());
    back.Stretch();
    back.gameObject().AddComponent<Engine::Ui::Image>();
    auto& gradient = back.gameObject().AddComponent<Engine::Ui::UiGradient>();
    gradient.SetColor1({0.07f, 0.09f, 0.2f, 1});
    gradient.SetColor2({0.2f, 0.33f, 0.52f, 1});
    gradient.SetAngle(90);

    // The UI root pointer stays null on the early return, so callers that pass false must not use
    // it.
    WindowCanvas result{&canvas, &canvas.transform(), nullptr};
    if (!withUiRoot) return result;
    auto& uiRoot = canvas.AddComponent<Orvane::Ui::UiRoot>();
    Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", &canvas.transform());
    windows.Stretch();
    // Both parents must be set before the root is handed out; they point to the same child, so
    // windows and pop-ups become siblings.
    uiRoot.WindowsParent = static_cast<Engine::Transform*>(&windows);
    uiRoot.PopUpsParent = static_cast<Engine::Transform*>(&windows);
    result.uiRoot = &uiRoot;
    return result;
}

}  // namespace Granulo::Testing
