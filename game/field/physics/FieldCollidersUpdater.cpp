/*
 * Keeps pooled colliders matched to the runs of surface cells in the followed field. Step decides
 * whether anything changed, then Rebuild walks the cells, TryRun records the runs, and Place
 * positions their colliders. A run is identified by a key made of its start cell and direction,
 * which lets Rebuild match it with the collider laid earlier. The free lists, the slots and
 * slotOfKey_ describe the same assignments from different sides and must change together.
 */
#include "game/field/physics/FieldCollidersUpdater.h"

#include <algorithm>
#include <cmath>

#include "game/field/model/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Veltro::Granulo {

namespace {

bool IsSolid(const Cell& c) { return c.NeedPhysicCollider(); }
bool IsSurface(const Cell& c) { return IsSolid(c) && c.HasSideNeighbourWithoutNeedForCollider(); }
// A wall may start a run but never continues one, so runs stop in front of walls.
bool ContinuesRun(const Cell& c) { return !c.isWall && IsSurface(c); }
bool IsBox(int run) { return run < 2; }

bool SamePicture(const FieldPictureRect& a, const FieldPictureRect& b) {
    return a.size == b.size && a.position == b.position && a.uiSizeMultiplier == b.uiSizeMultiplier;
}

}  // namespace

FieldCollidersUpdater::FieldCollidersUpdater(std::shared_ptr<const FieldProvider> fieldProvider,
                                             const IFieldTextureRect& textureRect, Engine::PhysicsWorld& world,
                                             FieldCollidersSettings settings,
                                             std::shared_ptr<const IFieldItemsProvider> items)
    : fieldProvider_(std::move(fieldProvider)),
      textureRect_(textureRect),
      world_(world),
      settings_(settings),
      items_(std::move(items)) {
    GrowPools(std::max(settings_.maxCollidersAmount, 0), std::max(settings_.maxCollidersAmount, 0));
    ReleaseAll();
}

void FieldCollidersUpdater::GrowPools(int boxes, int capsules) {
    // Pools never shrink: a request below the current size keeps that size.
    const auto nb = std::max(static_cast<std::size_t>(boxes), boxColliders_.size());
    const auto nc = std::max(static_cast<std::size_t>(capsules), capsuleColliders_.size());
    if (nb == boxColliders_.size() && nc == capsuleColliders_.size()) return;
    boxColliders_.reserve(nb);
    capsuleColliders_.reserve(nc);
    while (boxColliders_.size() < nb) {
        boxColliders_.push_back(std::make_unique<Engine::BoxCollider>(world_, Engine::Vector2{1.0f, 1.0f},
                                                                      Engine::Vector2{}, false));
    }
    while (capsuleColliders_.size() < nc) {
        capsuleColliders_.push_back(
            std::make_unique<Engine::CapsuleCollider>(world_, Engine::Vector2{1.0f, 1.0f}, Engine::CapsuleDirection::Horizontal,
                                                      Engine::Vector2{}, false));
    }
    freeBoxes_.reserve(nb);
    freeCapsules_.reserve(nc);
    // New slots and colliders are not put on the free lists here, so ReleaseAll has to follow
    // before they can be used.
    laid_.resize(nb + nc);
    freeSlots_.reserve(nb + nc);
    found_.reserve(nb + nc);
}

// A run starts where the cell behind is not a plain surface cell and the one
// ahead is, so along a line of n cells starts are at least three apart, or
// one apart (a wall and the cell after it) and then four: at most (n + 1) / 3
// runs without walls inside the field, (n + 1) / 2 with them.
FieldCollidersUpdater::Runs FieldCollidersUpdater::RunsAtMost(const Field& field) {
    // For a field 3 wide and 2 high without walls, the straight lines give 2 * 1 + 3 * 1 = 5
    // boxes. The diagonals of one direction have 1, 2, 2 and 1 cells and give 0 + 1 + 1 + 0 = 2,
    // so both directions need 4 capsules.
    bool walls = false;
    for (const Cell* c : field.Cells()) walls = walls || c->isWall;
    const int per = walls ? 2 : 3;
    const auto line = [per](int n) { return (n + 1) / per; };
    const int w = field.widthX, h = field.heightY;
    const int straight = h * line(w) + w * line(h);
    int diagonal = 0;  // the w + h - 1 lines of one diagonal direction
    for (int d = 0; d < w + h - 1; ++d) {
        const int top = std::max(0, d - (w - 1));
        const int bottom = std::min(h - 1, d);
        diagonal += line(bottom - top + 1);
    }
    return {straight, 2 * diagonal};
}

FieldCollidersUpdater::~FieldCollidersUpdater() = default;

Engine::PlayerLoop::Handle FieldCollidersUpdater::Attach(Engine::PlayerLoop& loop) {
    // The callback captures this, so the handle must be gone before the updater is destroyed.
    return loop.Add(Engine::LoopPhase::FixedUpdate, Engine::LoopOrder::Physics - 10, [this] { Step(); });
}

// A provider whose Items() is null counts as having no items, whereas having no provider at all
// means colliders are wanted.
bool FieldCollidersUpdater::WantsColliders() const {
    if (!items_) return true;
    const IFieldItems* items = items_->Items();
    return items && items->ItemCount() > 0;
}

// An index is meaningful only together with its run, since boxes and capsules are numbered
// separately from 0.
Engine::Collider& FieldCollidersUpdater::ColliderOf(int run, int index) const {
    if (IsBox(run)) return *boxColliders_[static_cast<std::size_t>(index)];
    return *capsuleColliders_[static_cast<std::size_t>(index)];
}

// Every collider off and free again, the highest index first as at start.
void FieldCollidersUpdater::ReleaseAll() {
    for (Laid& l : laid_) {
        if (l.key < 0) continue;
        ColliderOf(l.key & 3, l.collider).SetEnabled(false);
        // Resetting just the laid keys is enough to leave the whole table at -1, as no other entry
        // holds a slot.
        if (static_cast<std::size_t>(l.key) < slotOfKey_.size()) slotOfKey_[static_cast<std::size_t>(l.key)] = -1;
        l = {};
    }
    freeBoxes_.clear();
    freeCapsules_.clear();
    for (int i = 0; i < BoxPoolSize(); ++i) freeBoxes_.push_back(i);
    for (int i = 0; i < CapsulePoolSize(); ++i) freeCapsules_.push_back(i);
    freeSlots_.clear();
    // Pushed in reverse, so slots are handed out from 0 upwards.
    for (int i = static_cast<int>(laid_.size()) - 1; i >= 0; --i) freeSlots_.push_back(i);
    active_ = false;
}

void FieldCollidersUpdater::Step() {
    const Field* field = fieldProvider_ ? fieldProvider_->Field.get() : nullptr;
    if (!field || !WantsColliders()) {
        // Clearing active_ makes the next step that wants colliders count as fresh, which rebuilds
        // everything even if no row is flagged by then.
        if (active_) ReleaseAll();
        return;
    }
    Field& writable = *fieldProvider_->Field;
    const FieldPictureRect picture = textureRect_.PictureRect();
    const bool fresh = !active_ || field_.Get() != field;
    if (fresh) {
        // One spare, so that a surface of the most runs does not read as an exhausted pool.
        if (settings_.fitPoolToField) {
            const Runs most = RunsAtMost(*field);
            GrowPools(most.boxes + 1, most.capsules + 1);
        }
        // Must come after GrowPools, to list the added colliders as free, and before the new field
        // is used, because the old keys refer to cells of the previous field.
        ReleaseAll();
        field_ = field;
        const std::size_t keys = field->Cells().size() * 4;
        if (slotOfKey_.size() < keys) slotOfKey_.resize(keys, -1);
    }
    const bool moved = fresh || !SamePicture(picture, picture_);
    bool changed = false;
    // Every row is visited even after a change is found, so that all surface flags are consumed;
    // one left set would cause another rebuild at the next step. The other flag bits are kept.
    for (std::uint8_t& flags : writable.RowFlags()) {
        changed = changed || (flags & Cell::RowSurface);
        flags = static_cast<std::uint8_t>(flags & ~Cell::RowSurface);
    }
    active_ = true;
    if (!fresh && !moved && !changed) return;
    picture_ = picture;
    Rebuild(*field, moved);
}

void FieldCollidersUpdater::Rebuild(const Field& field, bool moved) {
    ++rebuilds_;
    // Runs found in this pass are stamped with the new number, so an older stamp marks a run that
    // has vanished.
    ++generation_;
    toWorld_ = FieldToWorld(field, picture_);
    cellSize_ = toWorld_.CellSize();

    // The runs in walk order, cut where the original walk ran out of a pool.
    found_.clear();
    boxesTaken_ = capsulesTaken_ = 0;
    const auto cells = field.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = *cells[i];
        if (!IsSurface(cell)) continue;
        const int at = static_cast<int>(i);
        TryRun(cell, at, 0, Right, Left);
        TryRun(cell, at, 1, Up, Down);
        TryRun(cell, at, 2, UpRight, DownLeft);
        TryRun(cell, at, 3, UpLeft, DownRight);
        // Reaching the size of either pool ends the walk, even if no further run would have
        // followed. The spare collider that Step adds keeps a full but sufficient pool from
        // getting here.
        if (boxesTaken_ >= BoxPoolSize() || capsulesTaken_ >= CapsulePoolSize()) {
            Engine::Log::Error(PoolExhausted);
            break;
        }
    }

    // Runs that are gone give their colliders back first, so the new ones find them free.
    for (const Found& f : found_) {
        const int slot = slotOfKey_[static_cast<std::size_t>(f.key)];
        if (slot >= 0) laid_[static_cast<std::size_t>(slot)].seen = generation_;
    }
    for (std::size_t s = 0; s < laid_.size(); ++s) {
        Laid& l = laid_[s];
        // Slots without a run have key -1 and are already free.
        if (l.key < 0 || l.seen == generation_) continue;
        ColliderOf(l.key & 3, l.collider).SetEnabled(false);
        (IsBox(l.key & 3) ? freeBoxes_ : freeCapsules_).push_back(l.collider);
        slotOfKey_[static_cast<std::size_t>(l.key)] = -1;
        freeSlots_.push_back(static_cast<int>(s));
        l = {};
    }

    for (const Found& f : found_) {
        const int run = f.key & 3;
        const Cell& cell = *cells[static_cast<std::size_t>(f.key >> 2)];
        int& slot = slotOfKey_[static_cast<std::size_t>(f.key)];
        if (slot >= 0) {
            Laid& l = laid_[static_cast<std::size_t>(slot)];
            // The key fixes the start cell and direction, so in an unmoved picture only the length
            // can differ.
            if (moved || l.length != f.length) {
                l.length = f.length;
                Place(ColliderOf(run, l.collider), cell, run, f.length);
            }
            continue;
        }
        // The free list cannot be empty here: TryRun records at most a pool's size of runs, and
        // the vanished ones have just returned their colliders.
        std::vector<int>& free = IsBox(run) ? freeBoxes_ : freeCapsules_;
        // slot is a reference into slotOfKey_, so this assignment also records the run for the
        // next pass.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        Laid& l = laid_[static_cast<std::size_t>(slot)];
        l = {f.key, f.length, free.back(), generation_};
        free.pop_back();
        Place(ColliderOf(run, l.collider), cell, run, f.length);
    }
}

void FieldCollidersUpdater::TryRun(const Cell& cell, int cellIndex, int run, int forward, int back) {
    const Cell& behind = *cell.Neighbour(back);
    // A wall behind does not stop a start. A wall followed by two surface cells therefore gives
    // one run from the wall and another from the cell after it.
    if (!behind.isWall && IsSurface(behind)) return;  // the run starts further back
    const Cell* end = &cell;
    for (;;) {
        const Cell* next = end->Neighbour(forward);
        // A neighbour that is the cell itself must end the walk, or the loop would never finish.
        if (next == end || !ContinuesRun(*next)) break;
        end = next;
    }
    // A single cell lays nothing in this direction.
    if (end == &cell) return;
    int& taken = IsBox(run) ? boxesTaken_ : capsulesTaken_;
    if (taken >= (IsBox(run) ? BoxPoolSize() : CapsulePoolSize())) return;
    ++taken;
    const float dx = static_cast<float>(end->index.x - cell.index.x);
    const float dy = static_cast<float>(end->index.y - cell.index.y);
    // The extra 1 counts the start cell: four cells in a row give 3 + 1 = 4, three on a diagonal
    // about 2.83 + 1 = 3.83. The key packs cell 5 and run 2 as 22, which >> 2 and & 3 take apart
    // again.
    found_.push_back({cellIndex * 4 + run, std::sqrt(dx * dx + dy * dy) + 1.0f});
}

void FieldCollidersUpdater::Place(Engine::Collider& collider, const Cell& cell, int run, float length) {
    const float s = settings_.scaleCoef;
    // One unit of scale covers 1 / scaleCoef of a cell, from the anchor along x.
    const Engine::Vector2 size{cellSize_.x / s, cellSize_.y / s};
    // Half the width makes the collider begin at the anchor instead of being centred on it. A box
    // is also raised by half its height to fill the cells, while a capsule stays centred on its
    // diagonal.
    const Engine::Vector2 offset{size.x * 0.5f, IsBox(run) ? size.y * 0.5f : 0.0f};
    if (collider.Size() != size) collider.SetSize(size);
    if (collider.Offset() != offset) collider.SetOffset(offset);
    const Engine::Vector2 at{static_cast<float>(cell.index.x), static_cast<float>(cell.index.y)};
    const Engine::Vector2 diagonalAt = at + settings_.diagonalOffset;
    const float thick = settings_.diagonalSizeCoef * s;
    switch (run) {
        case 0: collider.SetTransform(toWorld_.Position(at), 0.0f, {length * s, s}); break;
        // Turned by -90 degrees, local x points down; the negative length flips it to run up from
        // the start cell, while the thickness still extends to the right. The falling diagonal
        // uses the same flip.
        case 1: collider.SetTransform(toWorld_.Position(at), -90.0f, {-length * s, s}); break;
        case 2: collider.SetTransform(toWorld_.Position(diagonalAt), 45.0f, {length * s, thick}); break;
        default: collider.SetTransform(toWorld_.Position(diagonalAt), -45.0f, {-length * s, thick}); break;
    }
    // Enabled last, so a reused collider does not become active at its former place.
    collider.SetEnabled(true);
}

}  // namespace Veltro::Granulo
