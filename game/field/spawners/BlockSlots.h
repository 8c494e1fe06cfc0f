#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Veltro::Granulo {

// Memory for spawned blocks: slots of one size, reused as blocks come and go, so
// spawning allocates only while more blocks are alive (or watched) than ever before.
// Main thread only.
class BlockSlots {
public:
    static constexpr std::size_t SlotSize = 512;

    BlockSlots() = default;
    BlockSlots(const BlockSlots&) = delete;
    BlockSlots& operator=(const BlockSlots&) = delete;

    void* Take();
    void Give(void* slot);
    // Slots made so far.
    int SlotCount() const { return static_cast<int>(chunks_.size()) * ChunkSlots; }

private:
    static constexpr int ChunkSlots = 8;
    struct alignas(std::max_align_t) Slot {
        unsigned char bytes[SlotSize];
    };
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    void* free_ = nullptr;  // each free slot starts with the next one
};

// A standard allocator over BlockSlots, for std::allocate_shared: the block and its
// shared count share one slot. Anything that does not fit a slot goes to the heap.
template <class T>
class BlockSlotAllocator {
public:
    using value_type = T;

    explicit BlockSlotAllocator(std::shared_ptr<BlockSlots> slots) : slots_(std::move(slots)) {}
    template <class U>
    BlockSlotAllocator(const BlockSlotAllocator<U>& other) : slots_(other.slots_) {}

    T* allocate(std::size_t n) {
        if (Fits(n)) return static_cast<T*>(slots_->Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (Fits(n)) {
            slots_->Give(p);
        } else {
            ::operator delete(p);
        }
    }

    template <class U>
    bool operator==(const BlockSlotAllocator<U>& other) const {
        return slots_ == other.slots_;
    }

private:
    template <class U>
    friend class BlockSlotAllocator;
    static bool Fits(std::size_t n) {
        return n == 1 && sizeof(T) <= BlockSlots::SlotSize && alignof(T) <= alignof(std::max_align_t);
    }

    std::shared_ptr<BlockSlots> slots_;
};

}  // namespace Veltro::Granulo
