/*
 * Binds the life settings, the saved refill moment, the timer and the checker as services of one
 * container.
 */
#include "game/modes/lives/LivesInstaller.h"

#include "game/modes/lives/LifeChecker.h"
#include "game/modes/lives/LifeTimer.h"
#include "platform/di/Container.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

void LivesInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<LifeSettings>()
        .FromMethod([](Engine::Di::Container&) {
            return std::make_shared<LifeSettings>(Engine::LoadSettings<LifeSettings>("Settings/Granulo"));
        })
        .AsSingle();
    // A save component too, so it registers before the saves are applied.
    container.Bind<LifeTimerSave, Orvane::Saves::ISaveComponent>()
        .FromMethod([](Engine::Di::Container& c) {
            auto save = std::make_shared<LifeTimerSave>();
            // The save is created empty and gets its registry and clock through Construct, so it
            // has to be injected before it is handed out.
            c.Inject(*save);
            return save;
        })
        .AsSingle();
    // Refilling has to run even if no other object asks for the timer.
    container.BindInterfacesAndSelfTo<LifeTimer>().AsSingle().NonLazy();
    container.BindSingle<LifeChecker>();
}

}  // namespace Veltro::Granulo
