#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/field/model/Field.h"
#include "game/field/physics/FieldCollidersSettings.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/physics/FieldToWorld.h"
#include "game/field/update/IFieldItems.h"
#include "platform/core/Object.h"
#include "platform/core/PlayerLoop.h"
#include "platform/physics/Collider.h"

namespace Engine {
class PhysicsWorld;
}

namespace Veltro::Granulo {

// Lays static colliders along the surface of the filled cells: one box per
// horizontal or vertical run of surface cells, one capsule per diagonal run.
// Both pools are made up front and nothing is allocated afterwards.
//
// A fixed step looks at the field only when it changed: another field, a row
// flagged as changed in its surface (a grain moved, a block landed, a region
// cleared, an item moved) or a moved picture. A run that is still there keeps
// its collider untouched; only new, changed and vanished runs move or switch
// colliders. With an items provider, no collider is laid while no item exists.
//
// The pools grow (once, when a larger field is first followed) to RunsAtMost of
// that field, so even a field filled in the worst pattern never runs out.
class FieldCollidersUpdater {
public:
    static constexpr const char* PoolExhausted = "Not enough colliders in the pool";

    // Without `items` the colliders follow the surface whatever lies on it.
    FieldCollidersUpdater(std::shared_ptr<const FieldProvider> fieldProvider, const IFieldTextureRect& textureRect,
                          Engine::PhysicsWorld& world, FieldCollidersSettings settings = {},
                          std::shared_ptr<const IFieldItemsProvider> items = nullptr);
    ~FieldCollidersUpdater();
    FieldCollidersUpdater(const FieldCollidersUpdater&) = delete;
    FieldCollidersUpdater& operator=(const FieldCollidersUpdater&) = delete;

    // Follows the field at every fixed step of the loop, before physics steps, until the handle goes.
    [[nodiscard]] Engine::PlayerLoop::Handle Attach(Engine::PlayerLoop& loop);
    void Step();

    struct Runs {
        int boxes = 0;     // horizontal and vertical
        int capsules = 0;  // both diagonals
    };
    // The most runs of each pool that a field of this size and walls can have.
    static Runs RunsAtMost(const Field& field);
    int BoxPoolSize() const { return static_cast<int>(boxColliders_.size()); }
    int CapsulePoolSize() const { return static_cast<int>(capsuleColliders_.size()); }

    const std::vector<std::unique_ptr<Engine::BoxCollider>>& BoxColliders() const { return boxColliders_; }
    const std::vector<std::unique_ptr<Engine::CapsuleCollider>>& CapsuleColliders() const { return capsuleColliders_; }
    // Laid now.
    int UsedBoxes() const { return static_cast<int>(boxColliders_.size() - freeBoxes_.size()); }
    int UsedCapsules() const { return static_cast<int>(capsuleColliders_.size() - freeCapsules_.size()); }
    // Surface walks made (benchmarks and tests).
    int Rebuilds() const { return rebuilds_; }

private:
    // Runs: 0 horizontal, 1 vertical (boxes), 2 rising, 3 falling diagonal (capsules).
    struct Found {
        int key = 0;  // start cell * 4 + run
        float length = 0.0f;
    };
    // A run that has a collider.
    struct Laid {
        int key = -1;  // start cell * 4 + run
        float length = 0.0f;
        int collider = -1;
        std::uint32_t seen = 0;
    };

    bool WantsColliders() const;
    void GrowPools(int boxes, int capsules);
    void ReleaseAll();
    void Rebuild(const Field& field, bool moved);
    void TryRun(const Cell& cell, int cellIndex, int run, int forward, int back);
    Engine::Collider& ColliderOf(int run, int index) const;
    void Place(Engine::Collider& collider, const Cell& cell, int run, float length);

    std::shared_ptr<const FieldProvider> fieldProvider_;
    const IFieldTextureRect& textureRect_;
    Engine::PhysicsWorld& world_;
    FieldCollidersSettings settings_;
    std::shared_ptr<const IFieldItemsProvider> items_;
    std::vector<std::unique_ptr<Engine::BoxCollider>> boxColliders_;
    std::vector<std::unique_ptr<Engine::CapsuleCollider>> capsuleColliders_;
    // Free colliders, taken from the back: the highest index first.
    std::vector<int> freeBoxes_;
    std::vector<int> freeCapsules_;
    std::vector<Laid> laid_;       // by slot; a slot per collider of both pools
    std::vector<int> freeSlots_;
    std::vector<int> slotOfKey_;   // per start cell and run, -1 without a collider
    std::vector<Found> found_;
    Engine::ObjectRef<const Field> field_;
    FieldPictureRect picture_;
    std::uint32_t generation_ = 0;
    int boxesTaken_ = 0;
    int capsulesTaken_ = 0;
    int rebuilds_ = 0;
    bool active_ = false;  // following a field
    FieldToWorld toWorld_;
    Engine::Vector2 cellSize_;
};

}  // namespace Veltro::Granulo
