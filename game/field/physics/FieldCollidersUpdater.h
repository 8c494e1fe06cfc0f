#pragma once
#include <memory>
#include <vector>

#include "game/field/model/Field.h"
#include "game/field/physics/FieldCollidersSettings.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/physics/FieldToWorld.h"
#include "platform/core/PlayerLoop.h"
#include "platform/physics/Collider.h"

namespace Engine {
class PhysicsWorld;
}

namespace Veltro::Granulo {

// Lays static colliders along the surface of the filled cells every fixed
// step: one box per horizontal or vertical run of surface cells, one capsule
// per diagonal run. Both pools are made up front; a step only moves, scales
// and switches them, and allocates nothing.
class FieldCollidersUpdater {
public:
    static constexpr const char* PoolExhausted = "Not enough colliders in the pool";

    FieldCollidersUpdater(std::shared_ptr<const FieldProvider> fieldProvider, const IFieldTextureRect& textureRect,
                          Engine::PhysicsWorld& world, FieldCollidersSettings settings = {});
    ~FieldCollidersUpdater();
    FieldCollidersUpdater(const FieldCollidersUpdater&) = delete;
    FieldCollidersUpdater& operator=(const FieldCollidersUpdater&) = delete;

    // Rebuilds at every fixed step of the loop, before physics steps, until the handle goes.
    [[nodiscard]] Engine::PlayerLoop::Handle Attach(Engine::PlayerLoop& loop);
    void Step();

    const std::vector<std::unique_ptr<Engine::BoxCollider>>& BoxColliders() const { return boxColliders_; }
    const std::vector<std::unique_ptr<Engine::CapsuleCollider>>& CapsuleColliders() const { return capsuleColliders_; }
    // Taken in the last step.
    int UsedBoxes() const { return PoolSize() - 1 - currentBoxIndex_; }
    int UsedCapsules() const { return PoolSize() - 1 - currentCapsuleIndex_; }

private:
    enum class Run { Horizontal, Vertical, Rising, Falling };

    int PoolSize() const { return settings_.maxCollidersAmount; }
    void Release();
    void TryRun(const Cell& cell, Run run, int forward, int back);
    void Place(Engine::Collider& collider, const Cell& cell, Run run, float length);

    std::shared_ptr<const FieldProvider> fieldProvider_;
    const IFieldTextureRect& textureRect_;
    FieldCollidersSettings settings_;
    std::vector<std::unique_ptr<Engine::BoxCollider>> boxColliders_;
    std::vector<std::unique_ptr<Engine::CapsuleCollider>> capsuleColliders_;
    int currentBoxIndex_;
    int currentCapsuleIndex_;
    FieldToWorld toWorld_;
    Engine::Vector2 cellSize_;
};

}  // namespace Veltro::Granulo
