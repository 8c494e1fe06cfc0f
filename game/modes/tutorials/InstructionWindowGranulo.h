#pragma once
#include "framework/ui/Window.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

namespace Engine {
class SpriteRegistry;
class Transform;
class GameObject;
namespace Ui {
class Button;
}
}  // namespace Engine
namespace Orvane::Ui {
class WindowCreator;
}

namespace Veltro::Modes {

class ModesOrderController;

// The how-to-play window of the first level; its button closes it.
class InstructionWindowGranulo final : public Orvane::Ui::Window {
public:
    Engine::ObjectRef<Engine::Ui::Button> closeButton;

protected:
    void Awake() override;

private:
    Engine::EventSubscription closeClick_;
};

// At total level 1: opens the instructions window and ends when it has closed.
// Completes at once on any other level.
Engine::Task<void> ShowInstructionsAtFirstLevel(Orvane::Ui::WindowCreator& windowCreator,
                                                const ModesOrderController& modesOrder);

inline constexpr const char* InstructionWindowPath = "Windows/InstructionWindow";

// A dimmed backdrop and a rounded card: the title, one row per control (drag, swipe,
// tap) and the play button. Sprites may be null (plain quads).
Engine::GameObject& BuildInstructionWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);
void RegisterInstructionWindowTemplate(const Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Modes
