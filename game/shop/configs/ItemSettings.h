#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltro::Granulo {

// One skin of a settings asset: its id, value and preview template path.
template <class T>
struct ItemData {
    std::string id = "default";
    T item{};
    std::string previewModel;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("item", item);
        v("previewModel", previewModel);
    }
};

// The skins of one kind. Derived assets add their TypeName.
template <class T>
struct ItemSettings {
    std::vector<ItemData<T>> itemDatas;

    bool HasItem(const std::string& id) const { return Find(id) != nullptr; }
    // The first entry with the id; none throws std::out_of_range.
    const ItemData<T>& GetItem(const std::string& id) const {
        if (const auto* data = Find(id)) return *data;
        throw std::out_of_range("No skin with id: " + id);
    }
    const T& GetValue(const std::string& id) const { return GetItem(id).item; }
    const std::string& GetPreviewModel(const std::string& id) const { return GetItem(id).previewModel; }
    const ItemData<T>* Find(const std::string& id) const {
        for (const auto& data : itemDatas)
            if (data.id == id) return &data;
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

}  // namespace Veltro::Granulo
