/*
 * Repaints the changed cells of a field into a caller's pixel buffer and lays the block on top.
 * Setup binds field and buffer and needs the colouring set beforehand. Triangulate does one frame:
 * if the block has changed it marks the cells under the old one, then it gathers the flagged rows,
 * splits them into bands, colours every dirty cell and only then paints them. The block follows,
 * and animating cells are marked again for the next frame. DrawDeathLine is a separate step that
 * fills pixels still clear.
 */
#include "game/field/view/FieldCellViewTriangulator.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "game/field/model/Constants.h"
#include "platform/jobs/Jobs.h"

namespace Veltro::Granulo {

namespace {

bool IsTransparent(Engine::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// Entry floor((1 - v) * (count - 1)) of a list, limited to the list.
Engine::Color32 StepColor(const std::vector<Engine::Color32>& colors, float v) {
    // With three colours, v = 1 gives entry 0 and v = 0.4 gives 0.6 * 2 = 1.2, so entry 1; the
    // last entry needs 1 - v to reach 1.
    const int last = static_cast<int>(colors.size()) - 1;
    const int k = std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(last)), 0, last);
    return colors[static_cast<std::size_t>(k)];
}

// Runs body(part) over the parts with explicit release/acquire edges between
// the main thread and the parts, so the ordering does not rest on the job
// system alone (and race checkers see it).
template <class Body>
void RunParts(int parts, Body&& body) {
    std::atomic<int> started{0}, finished{0};
    started.store(1, std::memory_order_release);
    Engine::Jobs::ParallelFor(parts, [&](int part) {
        (void)started.load(std::memory_order_acquire);
        body(part);
        // Each increment extends the release sequence of the earlier ones, so one acquire load
        // that reads the final count synchronises with every part.
        finished.fetch_add(1, std::memory_order_release);
    });
    (void)finished.load(std::memory_order_acquire);
}

}  // namespace

// Marks the field around each filled block cell, so that the field is painted again where the
// block stood. Cells without the view flag are skipped, as the painter does not draw them either.
void MarkAllCellsAfterBlock(Field& field) {
    const Block* block = field.Block();
    if (!block) return;
    for (const Cell* cell : block->Cells) {
        if (cell->isEmpty || !cell->ViewChanged()) continue;
        const int x = block->Index.x + cell->index.x;
        const int y = block->Index.y + cell->index.y;
        if (field.IsInBounds(x, y)) field.CellsMatrix(y, x)->MarkViewAround();
    }
}

FieldCellViewTriangulator::FieldCellViewTriangulator(CellAnimationSettings settings) : animation_(std::move(settings)) {
    animation_.Validate(CellAnimationSettings::TypeName);
}

void FieldCellViewTriangulator::DrawDeathLine() {
    if (!field_ || buffer_.empty() || !coloringSet_) return;
    const FieldParameters& p = field_->fieldParameters;
    const int textureHeight = field_->viewHeightY();
    // Texture rows count from the bottom: the lose row's bottom pixel row, then up.
    const int first = std::max(0, textureHeight - (p.loseYHeightIndex + 1) * p.viewSize);
    // With 80 pixel rows, a viewSize of 8, loseYHeightIndex 2 and loseLineHeight 1, this fills
    // rows 56 to 63.
    const int end = std::min(textureHeight, first + std::max(0, p.loseLineHeight) * p.viewSize);
    const Engine::Color32 clear{0, 0, 0, 0};
    const Engine::Color32 death = coloringSet_->deathLineColor;
    for (int row = first; row < end; ++row) {
        Engine::Color32* pixel = buffer_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_);
        for (int x = 0; x < stride_; ++x) {
            // Only clear pixels take the line, so grains stay in front. A cell painted later
            // overwrites its share, and the line then has to be drawn again.
            if (pixel[x] == clear) pixel[x] = death;
        }
    }
}

void FieldCellViewTriangulator::Setup(Field& field, std::span<Engine::Color32> buffer, int threadsAmount) {
    // The checks all come before the first assignment, so a throw leaves an earlier setup in
    // place. The test against 1 goes first to keep the modulo from dividing by zero.
    if (threadsAmount < 1 || field.widthX % threadsAmount != 0) throw std::invalid_argument("Wrong ThreadsAmount");
    if (field.fieldParameters.viewSize != CellPixels) throw std::invalid_argument("The field painter needs a viewSize of 8");
    const std::size_t pixels = static_cast<std::size_t>(field.viewWidthX()) * static_cast<std::size_t>(field.viewHeightY());
    if (buffer.size() != pixels) throw std::invalid_argument("The pixel buffer does not match the field's texture size");
    if (!coloringSet_) throw std::logic_error("The field painter has no colouring set");

    field_ = &field;
    // The span owns nothing: the pixels must stay alive until Release or the next Setup.
    buffer_ = buffer;
    threadsAmount_ = threadsAmount;
    width_ = field.widthX;
    height_ = field.heightY;
    stride_ = field.viewWidthX();
    bases_.resize(static_cast<std::size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            bases_[static_cast<std::size_t>(x + width_ * y)] = CellBase(x, y, stride_, field.viewHeightY());
        }
    }
    bands_.clear();
    bands_.resize(static_cast<std::size_t>(threadsAmount));
    // Any one part may take every dirty cell.
    for (Band& b : bands_) {
        b.dirty.reserve(static_cast<std::size_t>(width_ * height_));
        b.animating.reserve(static_cast<std::size_t>(width_ * height_));
    }
    dirtyRows_.reserve(static_cast<std::size_t>(height_));
    paintedRows_.assign(static_cast<std::size_t>(height_), 0);
    paintedBlock_ = {};
    footprint_.clear();
    footprint_.reserve(4096);
    // The outside wall is never painted; corners that face it read it as clear.
    field.WallCell().color = Color32Constants::Clear;
}

// Without a field, Triangulate and DrawDeathLine return at once. The tables stay until the next
// Setup rebuilds them.
void FieldCellViewTriangulator::Release() {
    field_.Reset();
    buffer_ = {};
    paintedBlock_ = {};
    footprint_.clear();
}

// Compares version, position and the address of the first matrix cell. Contents changed in place
// are noticed only through BlockVersion. No block counts as the same while the version holds.
bool FieldCellViewTriangulator::SameBlockAsPainted(const Field& field) const {
    if (!paintedBlock_.valid || paintedBlock_.version != field.BlockVersion()) return false;
    const Block* block = field.Block();
    if (!block) return true;
    return block->Index == paintedBlock_.index && !block->Cells.empty() &&
           block->CellsMatrix(0, 0) == paintedBlock_.corner;
}

// The field repaints under the block painted last: marks what MarkAllCellsAfterBlock
// would have marked after that frame.
void FieldCellViewTriangulator::ForgetPaintedBlock() {
    Cell* const* cells = field_->Cells().data();
    for (const int i : footprint_) cells[i]->MarkViewAround();
    footprint_.clear();
    paintedBlock_ = {};
}

// Appends to the footprint without clearing it, so ForgetPaintedBlock has to run first. The
// version is stored even without a block, which lets an unchanged absence count as the same.
void FieldCellViewTriangulator::RememberPaintedBlock(const Field& field) {
    paintedBlock_.valid = true;
    paintedBlock_.version = field.BlockVersion();
    const Block* block = field.Block();
    if (!block) return;
    paintedBlock_.index = block->Index;
    paintedBlock_.corner = block->Cells.empty() ? nullptr : block->CellsMatrix(0, 0);
    for (const Cell* cell : block->Cells) {
        if (cell->isEmpty || !cell->ViewChanged()) continue;
        const int x = block->Index.x + cell->index.x;
        const int y = block->Index.y + cell->index.y;
        if (field.IsInBounds(x, y)) footprint_.push_back(x + width_ * y);
    }
}

// Runs three timers in turn: completing, before disappearing, disappearing. A call serves the
// first one still above zero, picks the colour from its value and then lowers it by deltaTime /
// time, so 0.1 s of a 0.5 s animation takes off 0.2. Once all have run out, the cell is clear.
Engine::Color32 FieldCellViewTriangulator::CompletedColor(Cell& cell, float deltaTime) const {
    const float column = static_cast<float>(cell.index.x);
    const float lastColumn = static_cast<float>(std::max(width_ - 1, 1));
    // Exceeds 1 once v < (1 - column / lastColumn + offset) / 1.35. With no offset, column 0
    // passes below about 0.74 and the middle column below 0.37, so the front runs from left to
    // right.
    const auto sweep = [&](float v) {
        return 1.0f - v * (1.0f + CellAnimationSettings::AnimationOffset) +
               (1.0f - column / lastColumn + cell.disappearingAnimationOffset);
    };
    // A list entry with all four channels zero stands for the cell's own colour.
    const auto ownIfClear = [&](Engine::Color32 c) { return IsTransparent(c) ? OwnColor(cell) : c; };

    if (cell.lineColoringAnimationValue > 0.0f) {
        const CellAnimation& a = animation_.lineCompletingAnimation;
        const Engine::Color32 c = ownIfClear(a.colors[sweep(cell.lineColoringAnimationValue) > 1.0f ? 0 : 1]);
        cell.lineColoringAnimationValue -= deltaTime / a.time;
        return c;
    }
    if (cell.lineBeforeDisappearingAnimationValue > 0.0f) {
        const CellAnimation& a = animation_.lineBeforeDisappearingAnimation;
        const Engine::Color32 c = ownIfClear(StepColor(a.colors, cell.lineBeforeDisappearingAnimationValue));
        cell.lineBeforeDisappearingAnimationValue -= deltaTime / a.time;
        return c;
    }
    if (cell.lineDisappearingAnimationValue > 0.0f) {
        const CellAnimation& a = animation_.lineDisappearingAnimation;
        const float v = cell.lineDisappearingAnimationValue;
        const Engine::Color32 c =
            sweep(v) > 1.0f ? Color32Constants::Clear : ownIfClear(StepColor(a.colors, v));
        cell.lineDisappearingAnimationValue -= deltaTime / a.time;
        return c;
    }
    return Color32Constants::Clear;
}

Engine::Color32 FieldCellViewTriangulator::CalculateColor(Cell& cell, bool outline, float deltaTime) const {
    if (cell.isCompleted) return CompletedColor(cell, deltaTime);
    if (!cell.isEmpty && !cell.doesContainItem && cell.landAnimationValue > 0.0f) {
        const CellAnimation& a = animation_.landAnimation;
        // The list's alpha weighs the own colour against white: 255 keeps it, 0 gives white, and
        // 51 turns a channel of 55 into 255 - 200 * 0.2 = 215.
        const float t = static_cast<float>(StepColor(a.colors, cell.landAnimationValue).a) / 255.0f;
        const Engine::Color32 own = OwnColor(cell);
        const auto mix = [t](std::uint8_t channel) {
            return static_cast<std::uint8_t>(255.0f + (static_cast<float>(channel) - 255.0f) * t);
        };
        cell.landAnimationValue -= deltaTime / a.time;
        return {mix(own.r), mix(own.g), mix(own.b), mix(own.a)};
    }
    return StaticColor(cell, outline);
}

// Triangulate does not call this and paints block cells with the colours they hold, so run it
// before painting a block whose cells have changed.
void FieldCellViewTriangulator::CalculateCellBlockColor(Block& block) const {
    for (Cell* cell : block.Cells) cell->color = StaticColor(*cell, false);
    // The shared cell beyond the matrix edge: corners facing it read it as clear.
    if (!block.Cells.empty()) block.CellsMatrix(0, 0)->upLeftNeighbour->color = Color32Constants::Clear;
}

void FieldCellViewTriangulator::ColorBand(Band& band, float deltaTime) {
    Cell* const* cells = field_->Cells().data();
    band.dirty.clear();
    band.animating.clear();
    for (int r = band.first; r < band.end; ++r) {
        // The band's bounds count entries of dirtyRows_, not field rows.
        const int begin = dirtyRows_[static_cast<std::size_t>(r)] * width_;
        for (int i = begin, end = begin + width_; i < end; ++i) {
            Cell& cell = *cells[i];
            if (!cell.ViewChanged()) continue;
            // Noted before CalculateColor lowers the timer, so a cell whose animation ends now is
            // still marked and gets its plain colour in the next frame.
            cell.isLandAnimation = cell.landAnimationValue > 0.0f;
            cell.color = CalculateColor(cell, true, deltaTime);
            band.dirty.push_back(i);
            if (cell.isCompleted || cell.isLandAnimation) band.animating.push_back(&cell);
        }
    }
}

// Corners read colours across band borders, so every band must have finished ColorBand before any
// part starts here.
void FieldCellViewTriangulator::PaintBand(Band& band) {
    Cell* const* cells = field_->Cells().data();
    Engine::Color32* pixels = buffer_.data();
    const int* bases = bases_.data();
    for (const int i : band.dirty) {
        Cell& cell = *cells[i];
        TriangulateCell(cell, pixels, bases[i], stride_);
        cell.ClearViewChanged();
        // Each band's rows are its own, so the parts write disjoint flags.
        paintedRows_[static_cast<std::size_t>(cell.index.y)] = 1;
    }
}

// Unlike PaintBand, this leaves the cells' view flags set, because the footprint and later
// repaints of an unchanged block test them again.
void FieldCellViewTriangulator::PaintBlockPart(const Block& block, int begin, int end, Band& band, bool& any) {
    Engine::Color32* pixels = buffer_.data();
    for (int i = begin; i < end; ++i) {
        const Cell& cell = *block.Cells[static_cast<std::size_t>(i)];
        if (!cell.ViewChanged()) continue;
        const int x = block.Index.x + cell.index.x;
        const int y = block.Index.y + cell.index.y;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        TriangulateCell(cell, pixels, bases_[static_cast<std::size_t>(x + width_ * y)], stride_);
        // A split can fall inside a block row, so each part collects rows in its own mask instead
        // of writing shared flags. The shift needs index.y below 64.
        band.blockRows |= std::uint64_t{1} << cell.index.y;
        any = true;
    }
}

bool FieldCellViewTriangulator::PaintBlock(const Block& block) {
    const int count = static_cast<int>(block.Cells.size());
    for (Band& b : bands_) b.blockRows = 0;
    bool painted = false;
    if (count < forkThreshold_ || threadsAmount_ == 1) {
        PaintBlockPart(block, 0, count, bands_.front(), painted);
    } else {
        std::atomic<bool> any{false};
        RunParts(threadsAmount_, [&](int part) {
            const Engine::Jobs::IndexRange range = Engine::Jobs::SplitRange(count, threadsAmount_, part);
            bool mine = false;
            PaintBlockPart(block, range.begin, range.end, bands_[static_cast<std::size_t>(part)], mine);
            if (mine) any.store(true, std::memory_order_relaxed);
        });
        painted = any.load();
    }
    std::uint64_t rows = 0;
    for (const Band& b : bands_) rows |= b.blockRows;
    for (int r = 0; rows != 0; ++r, rows >>= 1) {
        // A binary mask of 101 with Index.y 4 flags rows 4 and 6. Clipped cells set no bit, so the
        // row is in range.
        if (rows & 1) paintedRows_[static_cast<std::size_t>(block.Index.y + r)] = 1;
    }
    return painted;
}

// The block did not change: only its cells over field rows painted this frame
// need painting again.
bool FieldCellViewTriangulator::PaintBlockOverPaintedRows(const Block& block) {
    Engine::Color32* pixels = buffer_.data();
    bool any = false;
    for (int r = 0; r < block.Size; ++r) {
        const int y = block.Index.y + r;
        // Only rows the field painted in this frame can have lost block pixels; the rest still
        // hold them.
        if (y < 0 || y >= height_ || !paintedRows_[static_cast<std::size_t>(y)]) continue;
        for (int c = 0; c < block.Size; ++c) {
            const Cell& cell = *block.CellsMatrix(r, c);
            const int x = block.Index.x + c;
            if (!cell.ViewChanged() || x < 0 || x >= width_) continue;
            TriangulateCell(cell, pixels, bases_[static_cast<std::size_t>(x + width_ * y)], stride_);
            any = true;
        }
    }
    return any;
}

bool FieldCellViewTriangulator::Triangulate(float deltaTime) {
    Field* field = field_.Get();
    if (!field || buffer_.empty()) return false;
    const bool blockChanged = !SameBlockAsPainted(*field);
    // Has to precede the row scan, so that cells the block has uncovered are painted in this same
    // frame.
    if (blockChanged) ForgetPaintedBlock();

    std::fill(paintedRows_.begin(), paintedRows_.end(), std::uint8_t{0});
    dirtyRows_.clear();
    const std::span<std::uint8_t> rows = field->RowFlags();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t& flags = rows[static_cast<std::size_t>(y)];
        if (!(flags & Cell::RowView)) continue;
        // Cleared before painting, so marks set at the end of this call remain for the next one.
        // The other bits are kept.
        flags = static_cast<std::uint8_t>(flags & ~Cell::RowView);
        dirtyRows_.push_back(y);
    }
    const int dirtyRowCount = static_cast<int>(dirtyRows_.size());
    const int parts = dirtyRowCount * width_ >= forkThreshold_ ? std::min(threadsAmount_, dirtyRowCount) : 1;
    for (int i = 0; i < threadsAmount_; ++i) {
        Band& b = bands_[static_cast<std::size_t>(i)];
        if (i < parts) {
            const Engine::Jobs::IndexRange r = Engine::Jobs::SplitRange(dirtyRowCount, parts, i);
            b.first = r.begin;
            b.end = r.end;
        } else {
            // Later loops visit all bands, so idle ones must drop the cells of the previous frame.
            b.first = b.end = 0;
            b.dirty.clear();
            b.animating.clear();
        }
    }

    bool painted = false;
    if (parts == 1) {
        ColorBand(bands_.front(), deltaTime);
        painted = !bands_.front().dirty.empty();
        if (painted) PaintBand(bands_.front());
    } else {
        RunParts(parts, [&](int part) { ColorBand(bands_[static_cast<std::size_t>(part)], deltaTime); });
        for (const Band& b : bands_) painted = painted || !b.dirty.empty();
        if (painted) RunParts(parts, [&](int part) { PaintBand(bands_[static_cast<std::size_t>(part)]); });
    }

    if (const Block* block = field->Block()) {
        // The paint call stands left of ||, so it runs even when the field has already painted
        // something.
        painted = (blockChanged ? PaintBlock(*block) : PaintBlockOverPaintedRows(*block)) || painted;
    }
    if (blockChanged) RememberPaintedBlock(*field);
    // Animations advance only while painted, so keep their cells dirty.
    for (const Band& b : bands_) {
        for (Cell* cell : b.animating) cell->MarkViewAround();
    }
    return painted;
}

}  // namespace Veltro::Granulo
