#pragma once
#include <memory>

#include "framework/saves/SaveRecord.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/Provider.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// Provider<T> under IProvider<T> and IRegistry<T>: a scene component T registers itself there.
template <class T>
void BindProvider(Engine::Di::Container& container) {
    container.Bind<Orvane::Utils::IProvider<T>, Orvane::Utils::IRegistry<T>>().template To<Orvane::Utils::Provider<T>>().AsSingle();
}

// A saved record, also a save component so that it registers before the saves apply; eager.
template <class T>
void BindSave(Engine::Di::Container& container) {
    container.Bind<T, Orvane::Saves::ISaveComponent>()
        .FromMethod([](Engine::Di::Container& c) {
            auto save = std::make_shared<T>();
            c.Inject(*save);
            return save;
        })
        .AsSingle()
        .NonLazy();
}

// A creator's window list: every template the game builds in code, whatever the folder.
void BindWindowSettings(Engine::Di::Container& container, const std::string& folder);

}  // namespace Veltro::Granulo
