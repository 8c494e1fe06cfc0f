/*
 * Hands out slots from a free list threaded through the slots themselves, last returned first, and
 * adds a chunk when the list runs dry.
 */
#include "game/field/spawners/BlockSlots.h"

namespace Veltro::Granulo {

void* BlockSlots::Take() {
    if (!free_) {
        chunks_.push_back(std::make_unique<Slot[]>(ChunkSlots));
        Slot* chunk = chunks_.back().get();
        // Goes from last to first, so that the new slots are then taken in address order.
        for (int i = ChunkSlots; i-- > 0;) Give(&chunk[i]);
    }
    void* slot = free_;
    free_ = *static_cast<void**>(slot);
    return slot;
}

void BlockSlots::Give(void* slot) {
    *static_cast<void**>(slot) = free_;
    free_ = slot;
}

}  // namespace Veltro::Granulo
