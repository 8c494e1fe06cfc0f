#pragma once
#include <cstdint>
#include <memory>

#include "game/field/view/CellColoringSet.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace Orvane::Utils {
class ICoroutineProvider;
}

namespace Veltro::Granulo {

class Block;
class Field;
class ShopBlockSpawner;
struct FieldUpdateSettings;
template <class T>
class IItemProvider;

// Runs the shop's live sand preview: blocks of the previewed skin dropped at random
// columns into a small field whose sand keeps trickling down.
// The three timers carry over from one preview to the next.
class ShopFieldUpdater final : public Engine::Object {
public:
    using Inject = Engine::Di::Deps<FieldUpdateSettings, Orvane::Utils::ICoroutineProvider, ShopBlockSpawner,
                                    IItemProvider<CellColoringSet>>;
    ShopFieldUpdater(std::shared_ptr<const FieldUpdateSettings> fieldUpdateSettings,
                     std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines,
                     std::shared_ptr<ShopBlockSpawner> shopBlockSpawner,
                     std::shared_ptr<const IItemProvider<CellColoringSet>> sandSkinProvider);
    ~ShopFieldUpdater() override;
    ShopFieldUpdater(const ShopFieldUpdater&) = delete;
    ShopFieldUpdater& operator=(const ShopFieldUpdater&) = delete;

    // Empties the field, drops the first block of the previewed skin and (re)starts the loop.
    void Prepare(Field& field);
    void StopUpdateField();
    bool IsUpdatingField() const { return run_ != 0; }

    float TimeBetweenSandSteps() const;
    float TimeBetweenBlockSpawn() const;

    // How long a waiting block keeps its form, in seconds.
    int timeBetweenChangingForm = 1;
    float currentSandTime = 0.0f;
    float currentChangingFormTime = 0.0f;
    float currentBetweenBlockSpawnTime = 0.0f;

private:
    static Engine::Routine Loop(Engine::ObjectRef<ShopFieldUpdater> self, std::uint64_t run);
    // One frame's work; false once the run was stopped or its field is gone.
    bool Pass(std::uint64_t run, float deltaTime);
    // Lands the waiting block where it stands and removes it; false when the run ended meanwhile.
    bool DropWaitingBlock(Field& field, std::uint64_t run);
    bool Fits(const Field& field, const Block& block) const;

    std::shared_ptr<const FieldUpdateSettings> settings_;
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines_;
    std::shared_ptr<ShopBlockSpawner> spawner_;
    std::shared_ptr<const IItemProvider<CellColoringSet>> skins_;
    Engine::ObjectRef<Field> field_;
    Engine::RoutineHandle handle_;
    std::uint64_t nextRun_ = 1;
    std::uint64_t run_ = 0;  // 0 when stopped
};

}  // namespace Veltro::Granulo
