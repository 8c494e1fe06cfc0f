#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"

namespace Engine {
struct Sprite;
class PhysicsWorld;
namespace Ui {
class Image;
}
}  // namespace Engine

namespace Veltro::Granulo {

// Fires a named trigger on whatever animates an item.
class IItemAnimator {
public:
    virtual ~IItemAnimator() = default;
    virtual void SetTrigger(std::string_view trigger) = 0;
};

struct ItemLook {
    int blastsToDestroy = 1;
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;  // one per blast state
    std::string blastTrigger = "Blast";
    std::string feedbackTemplate;      // shown for a while where the item went; empty: none
    float feedbackLifetime = 2.0f;
    Engine::Vector2 colliderSize{40.0f, 40.0f};  // world units
    Engine::Vector2 checkColliderSize{40.0f, 40.0f};
    // A falling item is a dynamic body that rests on what it meets; otherwise
    // it stays where its transform puts it.
    bool falls = true;
    float density = 1.0f;
    float friction = 0.6f;
};

// Something physical on the field that covers cells and breaks after a set
// number of blasts. A falling item's body moves its transform (and its check
// collider, a sensor); a still one's colliders follow its transform.
class Item : public Engine::Component {
public:
    static constexpr const char* SpriteSetupError = "Error in sprite setup";

    Item(Engine::PhysicsWorld& world, ItemLook look, Engine::ObjectRef<Engine::Ui::Image> image = nullptr,
         std::shared_ptr<IItemAnimator> animator = nullptr);
    ~Item() override;

    // One hit; true when it destroyed the item.
    bool Blast();
    int blastAmount() const { return blastAmount_; }
    bool IsBlasted() const { return blasted_; }

    // Inside the check collider; points outside its bounding box are turned
    // away without the overlap test.
    bool Covers(Engine::Vector2 worldPosition) const;
    Engine::Rect Bounds() const { return bounds_; }
    // Moves the colliders to the transform.
    void SyncColliders();
    // A falling item: the transform and the check collider to where the body is now.
    void FollowBody();

    const Engine::BoxCollider& collider2D() const { return *collider_; }
    const Engine::BoxCollider& checkCollider() const { return *checkCollider_; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnEnable() override;

private:
    void ShowSprite(int index);
    void PlaceCheckCollider(Engine::Vector2 at, float rotation, Engine::Vector2 scale);
    void DestroyItem();

    ItemLook look_;
    Engine::ObjectRef<Engine::Ui::Image> image_;
    std::shared_ptr<IItemAnimator> animator_;
    std::unique_ptr<Engine::BoxCollider> collider_;
    std::unique_ptr<Engine::BoxCollider> checkCollider_;
    Engine::Rect bounds_{};
    int blastAmount_ = 0;
    bool blasted_ = false;
};

}  // namespace Veltro::Granulo
