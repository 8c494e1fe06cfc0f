#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::Ui {

// Alpha, interactivity and raycast blocking for an object and everything below it; groups
// multiply down the tree unless one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined state of the enabled groups on the object and its ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Effective(const GameObject& object);
    // Combines a parent's state with a group's (or returns the parent's without one).
    static State Combine(State parent, const CanvasGroup* group);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the object's children (and its own graphic) to its rect.
class RectMask : public Component {};

}  // namespace Engine::Ui
