#pragma once
#include "platform/core/Math.h"

namespace Veltro::Granulo {

class Item;

// The field items of a mode, as the loop places them into cells.
class IFieldItems {
public:
    virtual ~IFieldItems() = default;
    virtual int ItemCount() const = 0;
    virtual Item* ItemAt(int index) const = 0;
    // Whether a world position lies inside the item's check collider.
    virtual bool Covers(int index, Engine::Vector2 worldPosition) const = 0;
};

// The current items controller of a mode; null when it has none.
class IFieldItemsProvider {
public:
    virtual ~IFieldItemsProvider() = default;
    virtual IFieldItems* Items() const = 0;
};

}  // namespace Veltro::Granulo
