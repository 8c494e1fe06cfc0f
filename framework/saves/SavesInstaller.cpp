/*
 * Binds the parts of the save system to their interfaces in the container, each as a single shared
 * instance. Both storage slots use the ISaveIoWorker interface, so they are told apart by a slot
 * id that must match the one in the consumers' Named dependencies.
 */
#include "framework/saves/SavesInstaller.h"

#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveStartup.h"
#include "framework/saves/SaveWorker.h"

namespace Orvane::Saves {

void SavesInstaller::InstallBindings(Engine::Di::Container& c) {
    using Engine::Di::Container;
    c.Bind<SerializationVersion>()
        .FromMethod([](Container&) { return std::make_shared<SerializationVersion>(LoadSerializationVersion()); })
        .AsSingle();
    // Loading also validates, so a key or salt of the wrong length throws from this factory.
    c.Bind<SaveKeySettings>()
        .FromMethod([](Container&) { return std::make_shared<SaveKeySettings>(LoadSaveKeySettings()); })
        .AsSingle();
    c.BindSingle<SaveablesRegistry, ISaveablesRegistry>();
    c.BindSingle<SaveHolder>();
    c.BindSingle<SaveComponentManager>().NonLazy();
    c.BindSingle<AutoConflictSolver, IAutoConflictSolver>();
    c.BindSingle<SavePipeline>();
    c.BindSingle<Saver, ISaver>();
    c.BindSingle<SaveContext, ISaveContext>();
    c.BindInterfacesTo<SaveScheduler>().AsSingle();
    c.BindSingle<SaveWorker, ISaveWorker>();
    c.BindSingle<SavePacker, ISavePacker>();
    c.BindSingle<SaveParser, ISaveParser>();
    c.Bind<ISaveIoWorker>().WithId(std::string(RemoteSlot.View())).To<FakeRemoteSaveWorker>().AsSingle();
    // One local worker answers for three types, so reading, writing and copying aside a corrupt
    // file go through the same object.
    c.Bind<ISaveIoWorker, ICorruptSaveKeeper, LocalSaveWorker>()
        .WithId(std::string(LocalSlot.View()))
        .To<LocalSaveWorker>()
        .AsSingle();
    c.BindSingle<SaveInjector, ISaveInjector>();
    c.Bind<ISaveConverter>()
        .FromMethod([](Container& container) {
            auto converter = std::make_shared<SaveConverter>();
            // Built by hand because the drop-older step needs minimumVersion, a number taken from
            // the resolved SerializationVersion.
            converter->AddConverter(
                std::make_shared<DropOlderSavesConverter>(container.Resolve<SerializationVersion>()->minimumVersion));
            return converter;
        })
        .AsSingle();
    c.BindSingle<SavesProcessor>();
    c.BindSingle<SavesApplier>();
    c.BindSingle<InitialSavesUnblocker>();
    c.BindSingle<EnableSaveDebug>();
}

}  // namespace Orvane::Saves
