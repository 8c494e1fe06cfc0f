#pragma once

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Orvane::Ui {
class UiRoot;
}

namespace Granulo::Testing {

// The canvas window tests draw on: a dark blue gradient backdrop over the whole screen and,
// when asked, a UI root whose windows and pop-ups go under one stretched "Windows" child.
struct WindowCanvas {
    Engine::GameObject* canvas = nullptr;
    Engine::Transform* transform = nullptr;
    Orvane::Ui::UiRoot* uiRoot = nullptr;
};

WindowCanvas BuildWindowCanvas(bool withUiRoot = true);

}  // namespace Granulo::Testing
