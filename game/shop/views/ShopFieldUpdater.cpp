/*
 * Drives a small field from a coroutine: each pass lets the sand fall, renews the waiting block's
 * form when its time is up, changes its column, and drops it once it is due and has room. Prepare
 * starts a run and StopUpdateField ends it. Each run has a number, and run_ holds the live one.
 * Work that calls into the spawner or the field compares its number afterwards, so a stop or
 * restart made during such a call ends the old run.
 */
#include "game/shop/views/ShopFieldUpdater.h"

#include "framework/utils/CoroutineProvider.h"
#include "game/field/model/Field.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/shop/skins/SkinProvider.h"
#include "game/shop/views/PreviewSandSkin.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {
namespace {

// Time beyond this many steps in one frame is dropped.
constexpr int MaxSandStepsPerFrame = 16;

}  // namespace

ShopFieldUpdater::ShopFieldUpdater(std::shared_ptr<const FieldUpdateSettings> fieldUpdateSettings,
                                   std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines,
                                   std::shared_ptr<ShopBlockSpawner> shopBlockSpawner,
                                   std::shared_ptr<const IItemProvider<CellColoringSet>> sandSkinProvider)
    : settings_(std::move(fieldUpdateSettings)),
      routines_(std::move(routines)),
      spawner_(std::move(shopBlockSpawner)),
      skins_(std::move(sandSkinProvider)) {}

ShopFieldUpdater::~ShopFieldUpdater() { StopUpdateField(); }

float ShopFieldUpdater::TimeBetweenSandSteps() const { return settings_->timeBetweenSandStepsInShop; }
float ShopFieldUpdater::TimeBetweenBlockSpawn() const { return settings_->timeBetweenBlockSpawnInShop; }

void ShopFieldUpdater::Prepare(Field& field) {
    StopUpdateField();
    field_ = &field;
    for (Cell* cell : field.Cells()) {
        cell->SetEmpty();
        cell->MarkNeighborsAndSelf();
        cell->UpdateColorViewId();
    }
    // The spawner gets its own copy of the skin, so a later selection reaches that copy only
    // through another Prepare.
    spawner_->Prepare(field, std::make_shared<PreviewSandSkin>(PreviewedItem(*skins_)));

    const std::uint64_t run = nextRun_++;
    // Set before the first drop, which checks against it; if that drop ends the run, no loop is
    // started.
    run_ = run;
    if (!DropWaitingBlock(field, run)) return;
    handle_ = routines_->StartCoroutine(Loop(Engine::ObjectRef<ShopFieldUpdater>(this), run));
}

void ShopFieldUpdater::StopUpdateField() {
    // Run numbers start at 1, so 0 matches none of them and a pass already under way ends at its
    // next check.
    run_ = 0;
    if (!handle_) return;
    const Engine::RoutineHandle handle = handle_;
    // Cleared before the stop, so a nested call would find no handle left.
    handle_ = {};
    routines_->StopCoroutine(handle);
}

// Static, with the updater looked up again after every wait, since it may be destroyed between
// frames. The first pass gets a delta of 0.
Engine::Routine ShopFieldUpdater::Loop(Engine::ObjectRef<ShopFieldUpdater> self, std::uint64_t run) {
    float deltaTime = 0.0f;
    for (;;) {
        ShopFieldUpdater* updater = self.Get();
        if (!updater || !updater->Pass(run, deltaTime)) co_return;
        co_yield Engine::WaitForNextFrame{};
        deltaTime = Engine::Time::deltaTime();
    }
}

bool ShopFieldUpdater::Pass(std::uint64_t run, float deltaTime) {
    Field* field = field_.Get();
    if (run != run_ || !field) return false;
    currentSandTime += deltaTime;
    currentChangingFormTime += deltaTime;
    currentBetweenBlockSpawnTime += deltaTime;

    // With a step of 0.05 s and 0.12 s saved up, two steps run and 0.02 s is kept for the next
    // frame.
    const float sandStep = TimeBetweenSandSteps();
    // A step of zero would never use the time up; a tiny one is bounded per frame.
    for (int steps = 0; sandStep > 0.0f && currentSandTime > sandStep; ++steps) {
        if (steps == MaxSandStepsPerFrame) {
            // Leaves exactly one step, which isn't enough to run by itself, so the next frame goes
            // on with that plus its own delta.
            currentSandTime = sandStep;
            break;
        }
        field->SandStep();
        currentSandTime -= sandStep;
    }
    if (currentChangingFormTime > static_cast<float>(timeBetweenChangingForm)) {
        spawner_->Respawn();
        currentChangingFormTime = 0.0f;
    }
    spawner_->ChangeNextBlockXIndex();
    if (currentBetweenBlockSpawnTime > TimeBetweenBlockSpawn()) {
        const Block* waiting = spawner_->NextBlock().get();
        // A due block without room leaves the timer running, so the test repeats every frame until
        // it can drop. Fits comes first, so CanPutBlock is asked only about blocks inside the
        // field.
        if (waiting && Fits(*field, *waiting) && field->CanPutBlock(*waiting)) {
            if (!DropWaitingBlock(*field, run)) return false;
            currentChangingFormTime = 0.0f;
            currentBetweenBlockSpawnTime = 0.0f;
        }
    }
    return run == run_;
}

bool ShopFieldUpdater::DropWaitingBlock(Field& field, std::uint64_t run) {
    const Block* waiting = spawner_->NextBlock().get();
    if (!waiting || !Fits(field, *waiting)) return true;  // a block wider than the field is never dropped
    // The field is a plain reference, so this tracks whether it survives the calls below.
    Engine::ObjectRef<Field> alive(&field);
    spawner_->SpawnNext();
    if (run != run_ || !alive) return false;
    field.LandBlockImmediately();
    if (run != run_ || !alive) return false;
    field.RemoveLastBlock();
    return true;
}

// Empty cells may hang over the edge; only filled ones count. A block at x 38 with a filled cell
// at index 3 is tested at x 41, outside a field 40 wide.
bool ShopFieldUpdater::Fits(const Field& field, const Block& block) const {
    for (const Cell* cell : block.Cells) {
        if (cell->isEmpty) continue;
        if (!field.IsInBounds(block.Index.x + cell->index.x, block.Index.y + cell->index.y)) return false;
    }
    return true;
}

}  // namespace Veltro::Granulo
