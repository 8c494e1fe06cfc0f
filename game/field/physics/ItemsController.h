#pragma once
#include <memory>
#include <span>
#include <vector>

#include "game/field/physics/Item.h"
#include "game/field/physics/ItemsSettings.h"
#include "game/field/model/IFieldItemsDestroyer.h"
#include "game/field/update/IFieldItems.h"
#include "platform/engine/Component.h"

namespace Engine {
class Transform;
}

namespace Veltro::Granulo {

// Makes the item objects.
class IItemFactory {
public:
    virtual ~IItemFactory() = default;
    virtual Item& CreateItem(Engine::Transform& parent, Engine::Vector3 position) = 0;
};

// Spawns items at the spawn point every `time` seconds while fewer than the
// cap live, and hands them to the field loop.
class ItemsController final : public Engine::Component, public IFieldItems, public IFieldItemsDestroyer {
public:
    ItemsController(std::shared_ptr<IItemFactory> factory, Engine::ObjectRef<Engine::Transform> spawnPoint,
                    ItemsSettings settings = {});

    void RemoveItem(Item& item);
    // One blast for each; destroyed ones leave the list.
    void DestroyItems(std::span<Item* const> items) override;
    int LivingItems() const;

    int ItemCount() const override { return static_cast<int>(items_.size()); }
    Item* ItemAt(int index) const override { return items_[static_cast<std::size_t>(index)].Get(); }
    bool Covers(int index, Engine::Vector2 worldPosition) const override;

protected:
    void Start() override;
    void Update() override { Prune(); }

private:
    Engine::Routine SpawnLoop();
    void Prune();

    std::shared_ptr<IItemFactory> factory_;
    Engine::ObjectRef<Engine::Transform> spawnPoint_;
    ItemsSettings settings_;
    std::vector<Engine::ObjectRef<Item>> items_;
};

// The mode's controller for the field loop and the field; none once it is gone.
class ItemsControllerProvider final : public IFieldItemsProvider, public IFieldItemsDestroyerProvider {
public:
    void Set(ItemsController* controller) { controller_ = controller; }
    IFieldItems* Items() const override { return controller_.Get(); }
    IFieldItemsDestroyer* ItemsDestroyer() const override { return controller_.Get(); }

private:
    Engine::ObjectRef<ItemsController> controller_;
};

}  // namespace Veltro::Granulo
