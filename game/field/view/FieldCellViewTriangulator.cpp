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
        finished.fetch_add(1, std::memory_order_release);
    });
    (void)finished.load(std::memory_order_acquire);
}

}  // namespace

void MarkAllCellsAfterBlock(Field& field) {
    const Block* block = field.Block();
    if (!block) return;
    for (const Cell* cell : block->Cells) {
        if (cell->isEmpty || !cell->wasViewChanged) continue;
        const int x = block->Index.x + cell->index.x;
        const int y = block->Index.y + cell->index.y;
        if (field.IsInBounds(x, y)) field.CellsMatrix(y, x)->MarkNeighborsAndSelf();
    }
}

FieldCellViewTriangulator::FieldCellViewTriangulator(CellAnimationSettings settings) : animation_(std::move(settings)) {
    animation_.Validate(CellAnimationSettings::TypeName);
}

void FieldCellViewTriangulator::Setup(Field& field, std::span<Engine::Color32> buffer, int threadsAmount) {
    if (threadsAmount < 1 || field.widthX % threadsAmount != 0) throw std::invalid_argument("Wrong ThreadsAmount");
    if (field.fieldParameters.viewSize != CellPixels) throw std::invalid_argument("The field painter needs a viewSize of 8");
    const std::size_t pixels = static_cast<std::size_t>(field.viewWidthX()) * static_cast<std::size_t>(field.viewHeightY());
    if (buffer.size() != pixels) throw std::invalid_argument("The pixel buffer does not match the field's texture size");
    if (!coloringSet_) throw std::logic_error("The field painter has no colouring set");

    field_ = &field;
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
    for (int i = 0; i < threadsAmount; ++i) {
        Band& b = bands_[static_cast<std::size_t>(i)];
        const Engine::Jobs::IndexRange rows = Engine::Jobs::SplitRange(height_, threadsAmount, i);
        b.firstRow = rows.begin;
        b.endRow = rows.end;
        b.dirty.reserve(static_cast<std::size_t>(rows.size() * width_));
        b.animating.reserve(static_cast<std::size_t>(rows.size() * width_));
    }
    // The outside wall is never painted; corners that face it read it as clear.
    field.WallCell().color = Color32Constants::Clear;
}

void FieldCellViewTriangulator::Release() {
    field_.Reset();
    buffer_ = {};
}

Engine::Color32 FieldCellViewTriangulator::CompletedColor(Cell& cell, float deltaTime) const {
    const float column = static_cast<float>(cell.index.x);
    const float lastColumn = static_cast<float>(std::max(width_ - 1, 1));
    const auto sweep = [&](float v) {
        return 1.0f - v * (1.0f + CellAnimationSettings::AnimationOffset) +
               (1.0f - column / lastColumn + cell.disappearingAnimationOffset);
    };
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

void FieldCellViewTriangulator::CalculateCellBlockColor(Block& block) const {
    for (Cell* cell : block.Cells) cell->color = StaticColor(*cell, false);
    // The shared cell beyond the matrix edge: corners facing it read it as clear.
    if (!block.Cells.empty()) block.CellsMatrix(0, 0)->upLeftNeighbour->color = Color32Constants::Clear;
}

void FieldCellViewTriangulator::ColorBand(Band& band, float deltaTime) {
    Cell* const* cells = field_->Cells().data();
    band.dirty.clear();
    band.animating.clear();
    const int end = band.endRow * width_;
    for (int i = band.firstRow * width_; i < end; ++i) {
        Cell& cell = *cells[i];
        if (!cell.wasViewChanged) continue;
        cell.isLandAnimation = cell.landAnimationValue > 0.0f;
        cell.color = CalculateColor(cell, true, deltaTime);
        band.dirty.push_back(i);
        if (cell.isCompleted || cell.isLandAnimation) band.animating.push_back(&cell);
    }
}

void FieldCellViewTriangulator::PaintBand(const Band& band) {
    Cell* const* cells = field_->Cells().data();
    Engine::Color32* pixels = buffer_.data();
    const int* bases = bases_.data();
    for (const int i : band.dirty) {
        Cell& cell = *cells[i];
        TriangulateCell(cell, pixels, bases[i], stride_);
        cell.wasViewChanged = false;
    }
}

bool FieldCellViewTriangulator::PaintBlock(const Block& block) {
    const int count = static_cast<int>(block.Cells.size());
    Engine::Color32* pixels = buffer_.data();
    std::atomic<bool> painted{false};
    RunParts(threadsAmount_, [&](int part) {
        const Engine::Jobs::IndexRange range = Engine::Jobs::SplitRange(count, threadsAmount_, part);
        bool any = false;
        for (int i = range.begin; i < range.end; ++i) {
            const Cell& cell = *block.Cells[static_cast<std::size_t>(i)];
            if (!cell.wasViewChanged) continue;
            const int x = block.Index.x + cell.index.x;
            const int y = block.Index.y + cell.index.y;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            TriangulateCell(cell, pixels, bases_[static_cast<std::size_t>(x + width_ * y)], stride_);
            any = true;
        }
        if (any) painted.store(true, std::memory_order_relaxed);
    });
    return painted.load();
}

bool FieldCellViewTriangulator::Triangulate(float deltaTime) {
    Field* field = field_.Get();
    if (!field || buffer_.empty()) return false;

    RunParts(threadsAmount_, [&](int part) { ColorBand(bands_[static_cast<std::size_t>(part)], deltaTime); });
    bool painted = false;
    for (const Band& b : bands_) painted = painted || !b.dirty.empty();
    if (painted) {
        RunParts(threadsAmount_, [&](int part) { PaintBand(bands_[static_cast<std::size_t>(part)]); });
    }

    if (const Block* block = field->Block()) {
        painted = PaintBlock(*block) || painted;
        MarkAllCellsAfterBlock(*field);
    }
    // Animations advance only while painted, so keep their cells dirty.
    for (const Band& b : bands_) {
        for (Cell* cell : b.animating) cell->MarkNeighborsAndSelf();
    }
    return painted;
}

}  // namespace Veltro::Granulo
