/*
 * Computes world values from local ones by walking up the parents on each call, so nothing is
 * cached and a change to a parent shows at once. The parent and child links are read from the game
 * objects, and SetParent leaves the move itself to World::Reparent. World setters convert back
 * through the parent's inverse and store only local values.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale can not be undone; 0 stands in for the infinity or NaN that the division would
// give.
float SafeDiv(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent_;
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    // The world values must be read before the move, since they are worked out through the old
    // parent.
    const Vector3 worldPosition = position();
    const float worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject_->world_->Reparent(*gameObject_, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local scale of 3. Without
        // worldPositionStays the local values stay as they are and the object shifts with its new
        // parent.
        localScale_ = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                       SafeDiv(worldScale.z, parentScale.z)};
    }
    OnTransformParentChanged();
}

std::size_t Transform::childCount() const { return gameObject_->children_.size(); }

Transform& Transform::GetChild(std::size_t index) const { return gameObject_->children_.at(index)->transform(); }

std::size_t Transform::GetSiblingIndex() const {
    const GameObject& o = *gameObject_;
    // Siblings of a root are the other roots of its scene.
    const auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &o) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject& o = *gameObject_;
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    const std::size_t from = GetSiblingIndex();
    // An index past the end means the last place: 9 in a list of four becomes 3.
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    auto moving = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the final position, counted after the removal: moving A from 0 to 2 in A B C D
    // gives B C A D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
}

void Transform::SetAsLastSibling() {
    const GameObject& o = *gameObject_;
    const auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    SetSiblingIndex(list.size() - 1);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then offset. With position (10, 0), 90 degrees and scale
    // 2, the point (1, 0) goes to (2, 0), (0, 2) and then (10, 2).
    Vector3 v = localPosition_ + Rotate(Vector3::Scale(localScale_, local), localRotation_);
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Undoes TransformPoint in reverse order, so the outermost parent is undone first: (10, 2)
    // goes back to (0, 2), (2, 0) and then (1, 0). An axis with zero scale comes back as 0.
    Vector3 v = (p ? p->InverseTransformPoint(world) : world) - localPosition_;
    v = Rotate(v, -localRotation_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // The local position is a point in the parent's space, so this object's own rotation and scale
    // play no part.
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    // The angles are summed without wrapping: 270 under a parent at 180 gives 450.
    return localRotation_ + (p ? p->rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    localRotation_ = degrees - (p ? p->rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
    // is only an approximation.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace Engine
