#include "game/field/physics/FieldCollidersUpdater.h"

#include <cmath>

#include "game/field/model/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Veltro::Granulo {

namespace {

bool IsSolid(const Cell& c) { return c.NeedPhysicCollider(); }
bool IsSurface(const Cell& c) { return IsSolid(c) && c.HasSideNeighbourWithoutNeedForCollider(); }
bool ContinuesRun(const Cell& c) { return !c.isWall && IsSurface(c); }

}  // namespace

FieldCollidersUpdater::FieldCollidersUpdater(std::shared_ptr<const FieldProvider> fieldProvider,
                                             const IFieldTextureRect& textureRect, Engine::PhysicsWorld& world,
                                             FieldCollidersSettings settings)
    : fieldProvider_(std::move(fieldProvider)),
      textureRect_(textureRect),
      settings_(settings),
      currentBoxIndex_(settings.maxCollidersAmount - 1),
      currentCapsuleIndex_(settings.maxCollidersAmount - 1) {
    boxColliders_.reserve(static_cast<std::size_t>(PoolSize()));
    capsuleColliders_.reserve(static_cast<std::size_t>(PoolSize()));
    for (int i = 0; i < PoolSize(); ++i) {
        boxColliders_.push_back(std::make_unique<Engine::BoxCollider>(world));
        boxColliders_.back()->SetEnabled(false);
    }
    for (int i = 0; i < PoolSize(); ++i) {
        capsuleColliders_.push_back(
            std::make_unique<Engine::CapsuleCollider>(world, Engine::Vector2{1.0f, 1.0f}, Engine::CapsuleDirection::Horizontal));
        capsuleColliders_.back()->SetEnabled(false);
    }
}

FieldCollidersUpdater::~FieldCollidersUpdater() = default;

Engine::PlayerLoop::Handle FieldCollidersUpdater::Attach(Engine::PlayerLoop& loop) {
    return loop.Add(Engine::LoopPhase::FixedUpdate, Engine::LoopOrder::Physics - 10, [this] { Step(); });
}

void FieldCollidersUpdater::Release() {
    for (int i = currentBoxIndex_ + 1; i < PoolSize(); ++i) boxColliders_[static_cast<std::size_t>(i)]->SetEnabled(false);
    for (int i = currentCapsuleIndex_ + 1; i < PoolSize(); ++i)
        capsuleColliders_[static_cast<std::size_t>(i)]->SetEnabled(false);
    currentBoxIndex_ = PoolSize() - 1;
    currentCapsuleIndex_ = PoolSize() - 1;
}

void FieldCollidersUpdater::Step() {
    Release();
    const Field* field = fieldProvider_ ? fieldProvider_->Field.get() : nullptr;
    if (!field) return;
    toWorld_ = FieldToWorld(*field, textureRect_.PictureRect());
    cellSize_ = toWorld_.CellSize();
    for (const Cell* cell : field->Cells()) {
        if (!IsSurface(*cell)) continue;
        TryRun(*cell, Run::Horizontal, Right, Left);
        TryRun(*cell, Run::Vertical, Up, Down);
        TryRun(*cell, Run::Rising, UpRight, DownLeft);
        TryRun(*cell, Run::Falling, UpLeft, DownRight);
        if (currentBoxIndex_ < 0 || currentCapsuleIndex_ < 0) {
            Engine::Log::Error(PoolExhausted);
            return;
        }
    }
}

void FieldCollidersUpdater::TryRun(const Cell& cell, Run run, int forward, int back) {
    const Cell& behind = *cell.Neighbour(back);
    if (!behind.isWall && IsSurface(behind)) return;  // the run starts further back
    const Cell* end = &cell;
    for (;;) {
        const Cell* next = end->Neighbour(forward);
        if (next == end || !ContinuesRun(*next)) break;
        end = next;
    }
    if (end == &cell) return;
    const float dx = static_cast<float>(end->index.x - cell.index.x);
    const float dy = static_cast<float>(end->index.y - cell.index.y);
    const float length = std::sqrt(dx * dx + dy * dy) + 1.0f;
    const bool box = run == Run::Horizontal || run == Run::Vertical;
    int& index = box ? currentBoxIndex_ : currentCapsuleIndex_;
    if (index < 0) return;
    Engine::Collider& collider = box ? static_cast<Engine::Collider&>(*boxColliders_[static_cast<std::size_t>(index)])
                                     : *capsuleColliders_[static_cast<std::size_t>(index)];
    --index;
    Place(collider, cell, run, length);
}

void FieldCollidersUpdater::Place(Engine::Collider& collider, const Cell& cell, Run run, float length) {
    const float s = settings_.scaleCoef;
    // One unit of scale covers 1 / scaleCoef of a cell, from the anchor along x.
    const Engine::Vector2 size{cellSize_.x / s, cellSize_.y / s};
    const bool box = run == Run::Horizontal || run == Run::Vertical;
    const Engine::Vector2 offset{size.x * 0.5f, box ? size.y * 0.5f : 0.0f};
    if (collider.Size() != size) collider.SetSize(size);
    if (collider.Offset() != offset) collider.SetOffset(offset);
    const Engine::Vector2 at{static_cast<float>(cell.index.x), static_cast<float>(cell.index.y)};
    const Engine::Vector2 diagonalAt = at + settings_.diagonalOffset;
    const float thick = settings_.diagonalSizeCoef * s;
    switch (run) {
        case Run::Horizontal: collider.SetTransform(toWorld_.Position(at), 0.0f, {length * s, s}); break;
        case Run::Vertical: collider.SetTransform(toWorld_.Position(at), -90.0f, {-length * s, s}); break;
        case Run::Rising: collider.SetTransform(toWorld_.Position(diagonalAt), 45.0f, {length * s, thick}); break;
        case Run::Falling: collider.SetTransform(toWorld_.Position(diagonalAt), -45.0f, {-length * s, thick}); break;
    }
    collider.SetEnabled(true);
}

}  // namespace Veltro::Granulo
