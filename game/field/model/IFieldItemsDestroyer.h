#pragma once
#include <span>

namespace Veltro::Granulo {

class Item;

// What blasts the field's items (the mode's items controller).
class IFieldItemsDestroyer {
public:
    virtual ~IFieldItemsDestroyer() = default;
    // One blast for each item, in order.
    virtual void DestroyItems(std::span<Item* const> items) = 0;
};

// The current destroyer of a mode; null when it has none.
class IFieldItemsDestroyerProvider {
public:
    virtual ~IFieldItemsDestroyerProvider() = default;
    virtual IFieldItemsDestroyer* ItemsDestroyer() const = 0;
};

}  // namespace Veltro::Granulo
