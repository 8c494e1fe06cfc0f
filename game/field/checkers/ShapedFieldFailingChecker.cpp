/*
 * Detects a level with no room left for the blocks on offer. BlockPlaces turns the field into a
 * table of summed occupancy and a block into a few rectangles, so testing a position takes four
 * lookups per rectangle. The checker marks a check as pending on landings and completed lines, and
 * its routine retries on fixed updates until the field is at rest. The check then either fires
 * LevelFailing and ends the routine or leaves it waiting for the next change.
 */
#include "game/field/checkers/ShapedFieldFailingChecker.h"

#include "game/field/checkers/LevelSignals.h"

namespace Veltro::Granulo {

// --- BlockPlaces

void BlockPlaces::Scan(const Field& field) {
    width_ = field.widthX;
    height_ = field.heightY;
    const int stride = width_ + 1;
    // The extra row and column of zeros let Occupied read just outside the field's first row and
    // column without a special case.
    sums_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
        int row = 0;
        for (int x = 0; x < width_; ++x) {
            row += field.CellsMatrix(y, x)->isEmpty ? 0 : 1;
            // Adding the entry above to this row's running count makes the entry at (x + 1, y + 1)
            // cover columns 0 to x and rows 0 to y.
            sums_[static_cast<std::size_t>((y + 1) * stride + x + 1)] = sums_[static_cast<std::size_t>(y * stride + x + 1)] + row;
        }
    }
}

int BlockPlaces::Occupied(int x0, int y0, int x1, int y1) const {
    const int stride = width_ + 1;
    auto at = [&](int x, int y) { return sums_[static_cast<std::size_t>(y * stride + x)]; };
    // Takes the sum up to the far corner, subtracts the parts left of and above the rectangle, and
    // adds back the corner subtracted twice. For the single cell (2, 1) this is at(3, 2) - at(2,
    // 2) - at(3, 1) + at(2, 1).
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
}

// The block's grains as rectangles: runs of grains per matrix row, equal runs of
// consecutive rows merged (a unit square becomes one rectangle).
void BlockPlaces::CollectRects(const Block& block) const {
    rects_.clear();
    for (int y = 0; y < block.Size; ++y) {
        for (int x = 0; x < block.Size;) {
            if (block.CellsMatrix(y, x)->isEmpty) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < block.Size && !block.CellsMatrix(y, x)->isEmpty) ++x;
            const int x1 = x - 1;
            bool merged = false;
            for (Rect& r : rects_) {
                // Only a rectangle ending on the previous row can grow. In a full 2 x 2 block, row
                // 0 gives {0, 0, 1, 0} and row 1 extends it to {0, 0, 1, 1}.
                if (r.y1 == y - 1 && r.x0 == x0 && r.x1 == x1) {
                    r.y1 = y;
                    merged = true;
                    break;
                }
            }
            if (!merged) rects_.push_back({x0, y, x1, y});
        }
    }
}

std::optional<Engine::Vector2Int> BlockPlaces::FindPlace(const Block& block) const {
    if (block.Size <= 0 || block.Size > width_ || block.Size > height_) return std::nullopt;
    CollectRects(block);
    // A block without grains collides with nothing, so the first index is returned.
    if (rects_.empty()) return Engine::Vector2Int{0, 0};
    for (int y = 0; y <= height_ - block.Size; ++y) {
        // The whole matrix stays inside, empty cells included: width 10 and size 4 allow x from 0
        // to 6.
        for (int x = 0; x <= width_ - block.Size; ++x) {
            bool fits = true;
            for (const Rect& r : rects_) {
                if (Occupied(x + r.x0, y + r.y0, x + r.x1, y + r.y1) != 0) {
                    fits = false;
                    break;
                }
            }
            if (fits) return Engine::Vector2Int{x, y};
        }
    }
    return std::nullopt;
}

// --- ShapedFieldFailingChecker

ShapedFieldFailingChecker::ShapedFieldFailingChecker(std::shared_ptr<Engine::SignalBus> signalBus,
                                                     std::shared_ptr<FieldProvider> fieldProvider,
                                                     std::shared_ptr<GammaBlockSpawner> blockSpawner,
                                                     Engine::RoutineRunner& routines)
    : signalBus_(std::move(signalBus)),
      fieldProvider_(std::move(fieldProvider)),
      blockSpawner_(std::move(blockSpawner)),
      routines_(routines) {}

ShapedFieldFailingChecker::~ShapedFieldFailingChecker() {
    // The routine works on this object's members, so it must not outlive it.
    if (watch_) routines_.Stop(watch_);
}

void ShapedFieldFailingChecker::Initialize() {
    levelStarted_ = signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
}

void ShapedFieldFailingChecker::OnLevelStarted() {
    // Stops the earlier watch, so a restart never leaves two routines running. It also sets the
    // latch, which is why wasFired_ is cleared after it.
    OnLevelEnding();
    wasFired_ = false;
    const std::shared_ptr<Field>& field = fieldProvider_->Field;
    if (!field) return;
    watched_ = field;
    landed_ = field->BlockLanded.Subscribe([this](Block&) { MarkChanged(); });
    cleared_ = field->LineWasCompleted.Subscribe([this](int, int) { MarkChanged(); });
    // Must follow the assignment of watched_, through which it sets the field's sandWasMoved flag.
    MarkChanged();
    watch_ = routines_.Start(*this, Watch());
}

void ShapedFieldFailingChecker::OnLevelEnding() {
    if (watch_) routines_.Stop(watch_);
    watch_ = {};
    landed_.Reset();
    cleared_.Reset();
    watched_.reset();
    pending_ = false;
    wasFired_ = true;
}

void ShapedFieldFailingChecker::MarkChanged() {
    pending_ = true;
    // A placement or a clear moves sand: the check waits for a sand step that moves nothing.
    if (auto field = watched_.lock()) field->sandWasMoved = true;
}

Engine::Routine ShapedFieldFailingChecker::Watch() {
    for (;;) {
        co_yield Engine::WaitForFixedUpdate{};
        if (pending_ && CheckAtRest()) co_return;
    }
}

bool ShapedFieldFailingChecker::CheckAtRest() {
    const std::shared_ptr<Field> field = watched_.lock();
    if (!field || field != fieldProvider_->Field || wasFired_) return false;
    if (field->sandWasMoved || field->isPlayingCompletingAnimation) return false;
    for (const Cell* cell : field->Cells()) {
        if (cell->isCompleted) return false;
    }
    // Cleared only once the field can be judged; the returns above leave it set, so the next fixed
    // update tries again.
    pending_ = false;
    places_.Scan(*field);
    for (const std::shared_ptr<Block>* block : {&blockSpawner_->NextBlock(), &blockSpawner_->SwitchBlock()}) {
        // One block that fits is enough to keep the level going, and an absent block is passed
        // over.
        if (*block && places_.FitsAnywhere(**block)) return false;
    }
    wasFired_ = true;
    landed_.Reset();
    cleared_.Reset();
    // This code runs inside the watched routine. Dropping the handle first keeps a level start or
    // end during the signal from trying to stop the routine that is still executing.
    watch_ = {};
    // The local copy keeps the bus alive through the call even if this checker is destroyed by it;
    // no member is touched afterwards.
    const std::shared_ptr<Engine::SignalBus> bus = signalBus_;
    bus->Fire(LevelFailing{});
    return true;
}

}  // namespace Veltro::Granulo
