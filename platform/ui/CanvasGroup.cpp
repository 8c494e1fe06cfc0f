/*
 * Works out an object's state by folding the enabled canvas groups from the highest relevant
 * ancestor down to the object.
 */
#include "platform/ui/CanvasGroup.h"


#include "platform/engine/GameObject.h"

namespace Engine::Ui {

CanvasGroup::State CanvasGroup::Combine(State parent, const CanvasGroup* group) {
    if (!group || !group->isActiveAndEnabled()) return parent;
    if (group->ignoreParentGroups_) return {group->alpha_, group->interactable_, group->blocksRaycasts_};
    // Alphas multiply, so 0.5 under 0.5 gives 0.25, and a flag that is off above stays off below.
    return {parent.alpha * group->alpha_, parent.interactable && group->interactable_,
            parent.blocksRaycasts && group->blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    // Walk up to the nearest group that ignores its parents, then combine downwards.
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* o = &object; o && n < 64; o = o->parent()) {
        chain[n++] = o;
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g && g->isActiveAndEnabled() && g->ignoreParentGroups()) break;
    }
    State state;
    // The topmost object is last in the array, hence the reverse walk, which starts from the
    // default state.
    for (int i = n - 1; i >= 0; --i) state = Combine(state, chain[i]->GetComponent<CanvasGroup>());
    return state;
}

}  // namespace Engine::Ui
