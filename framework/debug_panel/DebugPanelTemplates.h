#pragma once
#include <functional>

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Orvane::DebugPanel {

class DebugComponentCatalog;

// The template paths of the panel's own pieces.
struct DebugPanelTemplates {
    static constexpr const char* Header = "DebugPanel/Header";
    static constexpr const char* SeparationLine = "DebugPanel/Line";
    static constexpr const char* NamedButton = "DebugPanel/NamedButton";
    static constexpr const char* RuntimeOptionView = "DebugPanel/RuntimeOptionView";
    static constexpr const char* ToggleOptionView = "DebugPanel/ToggleOptionView";
    static constexpr const char* InvokableOptionView = "DebugPanel/InvokableOptionView";
    static constexpr const char* Values = "DebugPanel/Main/Values";
    static constexpr const char* Switches = "DebugPanel/Main/Switches";
    static constexpr const char* Actions = "DebugPanel/Main/Actions";
};

// The panel, its header and line, the option views and pages. `decorateBackdrop`, when
// given, is run on the panel's full-screen backdrop (the game marks it so that taps on the
// panel do not reach the field).
void RegisterDebugPanelTemplates(const Engine::SpriteRegistry* sprites,
                                 std::function<void(Engine::GameObject&)> decorateBackdrop = {});
// The option pages in "DebugPanel/Main": values on the "Game" tab, switches and actions on "Saves".
void AddDebugPanelEntries(DebugComponentCatalog& catalog);

// The corner button that opens the panel (it removes itself while the tools are inert) and
// the root the panel opens under, on a canvas above everything else.
void BuildDebugPanelRoot(Engine::Transform* canvas, const Engine::SpriteRegistry* sprites);

}  // namespace Orvane::DebugPanel
