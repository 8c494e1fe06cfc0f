/*
 * Builds the objects of the three startup scenes in code and hands the builders to the scene
 * manager, each under its scene's name. Every builder makes its own root objects and canvases,
 * drawing its pictures from a shared sprite registry. Creation order counts inside a builder: the
 * scene context leads the entry scene and the application root closes the loader scene, after what
 * it relies on.
 */
#include "app/root/StartupScenes.h"

#include "framework/core/AppRoot.h"
#include "framework/debug_panel/DebugPanelTemplates.h"
#include "framework/feedbacks/TapFeedback.h"
#include "framework/ui/UiRoot.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/startup/SceneComponents.h"
#include "game/flow/startup/Splash.h"
#include "game/flow/startup/StartAppCommand.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "game/meta/connection/ReachabilityVerifier.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/sdk_bridge/TessivoController.h"
#include "platform/sdk/Brakka.h"
#include "platform/signals/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/SceneUtilities.h"
#include "tools/widgets/StartSceneLoader.h"

namespace Veltro::Granulo {
namespace {

Engine::GameObject& CanvasRoot(const char* name, int order) {
    Engine::GameObject& root = Engine::Ui::CreateObject(name);
    root.AddComponent<Engine::Ui::Canvas>().SetSortingOrder(order);
    return root;
}

void BuildEntry(Engine::SpriteRegistry& sprites) {
    // First, so the scene is set up before anything else in it wakes.
    Engine::GameObject& start = Engine::GameObject::Create("SceneContext");
    auto& context = start.AddComponent<Tools::SceneContext>();
    // The context's address is taken before this second component joins the same object, so
    // components must keep their place in memory when others are added.
    start.AddComponent<Tools::StartSceneLoader>().sceneContext = &context;
    Engine::GameObject& canvas = CanvasRoot("EntryCanvas", CanvasOrder::Splash);
    // Built before InitialSplash is added, so that component never meets an empty canvas.
    BuildSplash(&canvas.transform(), &sprites);
    canvas.AddComponent<InitialSplash>();
}

void BuildLoader(Engine::SpriteRegistry& sprites, Engine::InputSystem& input) {
    Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
    events.AddComponent<Engine::Ui::EventSystem>().Bind(input);
    events.AddComponent<Tools::SingleEventSystem>();

    Engine::GameObject& splash = CanvasRoot("SplashCanvas", CanvasOrder::Splash);
    BuildSplash(&splash.transform(), &sprites);
    // At 200 the popup is drawn over the splash at 100, so it can be seen while the splash is
    // still up.
    Engine::GameObject& popup = CanvasRoot("ConnectionCanvas", CanvasOrder::ConnectionPopup);
    // The popup's elements must exist before the decoration below, which is handed the canvas
    // object and not the button.
    BuildCheckConnectionPopup(&popup.transform(), &sprites);
    // Built with the scene rather than from a window template: its retry button taps too.
    Orvane::Feedbacks::TapFeedbackDecorator{}.Decorate(popup);
    Engine::GameObject::Create("ReachabilityVerifier").AddComponent<ReachabilityVerifier>();

    // Last: its start fires StartApp, once the splash and the popup are published.
    Engine::GameObject::Create("AppRoot").AddComponent<Orvane::Core::AppRoot>();
}

void BuildGame(Engine::SpriteRegistry& sprites) {
    Engine::GameObject& canvas = CanvasRoot("GameCanvas", CanvasOrder::Windows);
    auto& uiRoot = canvas.AddComponent<Orvane::Ui::UiRoot>();
    Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", &canvas.transform());
    windows.Stretch();
    // Created after Windows, so pop-ups come later in drawing order and lie over the windows on
    // the same canvas.
    Engine::Ui::RectTransform& popUps = Engine::Ui::CreateRect("PopUps", &canvas.transform());
    popUps.Stretch();
    // Both parents are set after UiRoot is added, so it cannot count on them while it is being
    // added.
    uiRoot.WindowsParent = static_cast<Engine::Transform*>(&windows);
    uiRoot.PopUpsParent = static_cast<Engine::Transform*>(&popUps);
    canvas.AddComponent<GameSceneChecker>();
    Engine::GameObject::Create("BrakkaProvider").AddComponent<BrakkaProvider>();
    Engine::GameObject::Create("TessivoController").AddComponent<TessivoController>();
    Engine::GameObject& debug = CanvasRoot("DebugCanvas", CanvasOrder::Debug);
    Orvane::DebugPanel::BuildDebugPanelRoot(&debug.transform(), &sprites);
}

}  // namespace

// Nothing is built here. The callbacks hold references, so the registry and the input system must
// outlive every later load of these scenes.
void RegisterStartupScenes(Engine::SpriteRegistry& sprites, Engine::InputSystem& input) {
    Engine::SceneManager::Register(InitialSplash::EntryScene, [&sprites](Engine::Scene&) { BuildEntry(sprites); });
    Engine::SceneManager::Register(InitialSplash::LoaderScene,
                                   [&sprites, &input](Engine::Scene&) { BuildLoader(sprites, input); });
    Engine::SceneManager::Register(StartAppCommand::GameScene, [&sprites](Engine::Scene&) { BuildGame(sprites); });
}

}  // namespace Veltro::Granulo
