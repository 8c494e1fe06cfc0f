/*
 * Tops up a list of items to a cap from a spawn routine and passes blasts on to them. The list
 * holds references that can turn empty, so Update and each spawn pass prune it. An index from
 * ItemCount is good only until the next prune or removal, since both shift later items down.
 */
#include "game/field/physics/ItemsController.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"

namespace Veltro::Granulo {

ItemsController::ItemsController(std::shared_ptr<IItemFactory> factory, Engine::ObjectRef<Engine::Transform> spawnPoint,
                                 ItemsSettings settings)
    : factory_(std::move(factory)), spawnPoint_(std::move(spawnPoint)), settings_(settings) {
    // A negative cap would convert to an enormous size_t, so it counts as zero here.
    items_.reserve(static_cast<std::size_t>(std::max(settings_.maxItemsAmount, 0)));
}

void ItemsController::Start() { StartRoutine(SpawnLoop()); }

Engine::Routine ItemsController::SpawnLoop() {
    for (;;) {
        Prune();
        // One item at most per pass: with a cap of 6 and 4 living, refilling takes two waits.
        if (LivingItems() < settings_.maxItemsAmount) {
            const Engine::Vector3 at = spawnPoint_ ? spawnPoint_->position() : transform().position();
            Item& item = factory_->CreateItem(transform(), at);
            items_.emplace_back(&item);
        }
        co_yield Engine::WaitForSeconds{static_cast<float>(settings_.time)};
    }
}

void ItemsController::Prune() {
    std::erase_if(items_, [](const Engine::ObjectRef<Item>& item) { return !item || item->IsBlasted(); });
}

int ItemsController::LivingItems() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Engine::ObjectRef<Item>& item) {
        return item && !item->IsBlasted();
    }));
}

void ItemsController::RemoveItem(Item& item) {
    std::erase_if(items_, [&](const Engine::ObjectRef<Item>& ref) { return ref.Get() == &item; });
}

void ItemsController::DestroyItems(std::span<Item* const> items) {
    for (Item* item : items) {
        // Items that survive the blast stay listed.
        if (item && item->Blast()) RemoveItem(*item);
    }
}

bool ItemsController::Covers(int index, Engine::Vector2 worldPosition) const {
    const Item* item = ItemAt(index);
    return item && item->Covers(worldPosition);
}

}  // namespace Veltro::Granulo
