#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/field/model/Field.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "platform/core/Math.h"
#include "platform/di/Kernel.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

// Where a block can be put on a field: every grain on an empty cell, its matrix inside the
// field (the index range a drop is clamped to). Scan once per field state, then ask per block.
class BlockPlaces {
public:
    // Takes the field's occupancy; keeps its buffers across scans of same-sized fields.
    void Scan(const Field& field);
    // The first index (rows from the top, then columns) where the block fits.
    std::optional<Engine::Vector2Int> FindPlace(const Block& block) const;
    bool FitsAnywhere(const Block& block) const { return FindPlace(block).has_value(); }

private:
    struct Rect {
        int x0, y0, x1, y1;  // inclusive, in the block's matrix
    };
    int Occupied(int x0, int y0, int x1, int y1) const;
    void CollectRects(const Block& block) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<int> sums_;  // (width + 1) x (height + 1) summed occupancy
    mutable std::vector<Rect> rects_;
};

// The shaped-field mode's only end: fires LevelFailing once when, with the sand at rest,
// neither the next nor the switch block fits anywhere on the field. Checks after the level
// starts, after every placement and after every cleared region.
class ShapedFieldFailingChecker final : public Engine::Di::IInitializable, public Engine::Object {
public:
    ShapedFieldFailingChecker(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<FieldProvider> fieldProvider,
                              std::shared_ptr<GammaBlockSpawner> blockSpawner, Engine::RoutineRunner& routines);
    ~ShapedFieldFailingChecker() override;

    void Initialize() override;
    void OnLevelStarted();
    void OnLevelEnding();
    bool WasFired() const { return wasFired_; }
    // Whether a check waits for the sand to come to rest.
    bool IsCheckPending() const { return pending_; }

private:
    Engine::Routine Watch();
    void MarkChanged();
    // The check itself once the field is at rest; true when it fired.
    bool CheckAtRest();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<GammaBlockSpawner> blockSpawner_;
    Engine::RoutineRunner& routines_;
    BlockPlaces places_;
    std::weak_ptr<Field> watched_;
    bool wasFired_ = false;
    bool pending_ = false;
    Engine::RoutineHandle watch_;
    Engine::SignalSubscription levelStarted_;
    Tools::Event<Block&>::Subscription landed_;
    Tools::Event<int, int>::Subscription cleared_;
};

}  // namespace Veltro::Granulo
