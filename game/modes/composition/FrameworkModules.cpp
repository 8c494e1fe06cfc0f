/*
 * Fills a container with the input services and the window creator. Most of the work is the input
 * provider, which depends on an input system that may come from the app or from here. The
 * factories run when a service is resolved, so they may ask for bindings that are added further
 * down.
 */
#include "game/modes/composition/FrameworkModules.h"

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/HotKeys.h"
#include "framework/input/CustomInputSettings.h"
#include "framework/input/InputProvider.h"
#include "framework/joystick/Joystick.h"
#include "framework/joystick/JoystickView.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/Provider.h"
#include "framework/utils/SettingsBinding.h"
#include "platform/input/InputSystem.h"

namespace Orvane::Input {

void InputInstaller::InstallBindings(Engine::Di::Container& container) {
    // The check is made once, during installation, so an app that brings its own input system has
    // to bind it before this installer runs.
    if (!container.HasBinding<Engine::InputSystem>()) {
        container.Bind<Engine::InputSystem>()
            .FromMethod([](Engine::Di::Container&) { return std::make_shared<Engine::InputSystem>(); })
            .AsSingle();
    }
    container.Bind<IInputProvider>()
        .FromMethod([](Engine::Di::Container& c) {
            auto input = c.Resolve<Engine::InputSystem>();
            auto provider = std::make_shared<InputProvider>(*c.Resolve<CustomInputSettings>(), *input);
            // The provider reads the input system for its whole life.
            auto holder = std::make_shared<std::pair<std::shared_ptr<Engine::InputSystem>, std::shared_ptr<InputProvider>>>(
                std::move(input), provider);
            // The returned pointer shares ownership of the pair but points at the provider.
            // Whoever holds the provider therefore holds the input system too, and since a pair
            // destroys its second member first, the provider goes before the system it reads.
            return std::shared_ptr<InputProvider>(holder, provider.get());
        })
        .AsSingle();
    container.BindInterfacesTo<DebugPanel::HotKeyDebug>().AsSingle();
    container.BindSingle<Joystick>();
    container.Bind<Utils::IProvider<JoystickView>, Utils::IRegistry<JoystickView>>()
        .To<Utils::Provider<JoystickView>>()
        .AsSingle();
    Utils::FromResourceSettings(container.Bind<CustomInputSettings>(), SettingsFolder);
}

}  // namespace Orvane::Input

namespace Orvane::Ui {

void UiInstaller::InstallBindings(Engine::Di::Container& container) { container.BindSingle<WindowCreator>(); }

}  // namespace Orvane::Ui
