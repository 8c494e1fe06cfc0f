#include "framework/utils/UtilsInstaller.h"

#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/di/Container.h"

namespace Orvane::Utils {
namespace {

// The game's routine runner reached through a handle: at shut-down the world (with the
// runner's object) goes before the containers, and services that stop their routines when
// they are destroyed then find it gone; starting and stopping then do nothing.
class RunnerHandle final : public ICoroutineProvider {
public:
    explicit RunnerHandle(std::shared_ptr<CoroutineProvider> runner) : runner_(std::move(runner)), ref_(runner_.get()) {}

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
        if (CoroutineProvider* runner = ref_.Get()) return runner->StartCoroutine(std::move(routine));
        return {};
    }
    void StopCoroutine(Engine::RoutineHandle handle) override {
        if (CoroutineProvider* runner = ref_.Get()) runner->StopCoroutine(handle);
    }

private:
    std::shared_ptr<CoroutineProvider> runner_;  // destroys the runner's object with the last user
    Engine::ObjectRef<CoroutineProvider> ref_;
};

}  // namespace

void UtilsInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<ICoroutineProvider>()
        .FromMethod([](Engine::Di::Container&) {
            return std::make_shared<RunnerHandle>(MakeComponentOnNewObject<CoroutineProvider>("CoroutineProvider"));
        })
        .AsSingle();
    container.Bind<IApplicationEventsTracker>()
        .FromMethod([](Engine::Di::Container&) {
            return MakeComponentOnNewObject<ApplicationEventsTracker>("ApplicationEventsTracker");
        })
        .AsSingle();
    container.BindSingle<DiFactory>();
}

}  // namespace Orvane::Utils
