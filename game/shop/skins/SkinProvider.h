#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/saves/Saveable.h"

namespace Veltro::Granulo {

struct ShopsConfigs;

// Which skins of one group are owned, equipped and previewed.
template <class T>
class IItemProvider {
public:
    virtual ~IItemProvider() = default;
    virtual const std::string& CurrentId() const = 0;
    // Empty until something selects.
    virtual const std::string& SelectedId() const = 0;
    virtual const T& CurrentItem() const = 0;
    // Only after a selection; an id without a skin throws std::out_of_range.
    virtual const T& SelectedInShopItem() const = 0;
    virtual const T& GetItem(const std::string& id) const = 0;
    virtual bool TryGetItem(const std::string& id, T& value) const = 0;
    virtual void Select(const std::string& id) = 0;
    // Equips an owned id; any other id changes nothing.
    virtual void ChangeCurrent(const std::string& id) = 0;
};

// The skin being previewed: the selected one, or the equipped one when nothing (or an id
// without a skin) is selected.
template <class T>
const T& PreviewedItem(const IItemProvider<T>& skins) {
    if (!skins.SelectedId().empty()) {
        try {
            return skins.SelectedInShopItem();
        } catch (const std::out_of_range&) {
        }
    }
    return skins.CurrentItem();
}

class IUnlockedItemProvider {
public:
    virtual ~IUnlockedItemProvider() = default;
    virtual const std::vector<std::string>& UnlockedItems() const = 0;
    virtual bool IsItemUnlocked(const std::string& id) const = 0;
};

// The shared logic of the three skin providers. Settings is an ItemSettings of T,
// Record a save record with CurrentItemId and Unlocked().
template <class T, class Settings, class Record>
class SkinProvider : public Orvane::Saves::SaveableComponent<Record>,
                     public IItemProvider<T>,
                     public IUnlockedItemProvider {
public:
    SkinProvider(std::shared_ptr<const Settings> settings, std::shared_ptr<const ShopsConfigs> configs);

    Record Serialize() const override;
    // A saved equipped id without a skin falls back to the default skin.
    void Deserialize(const Record& record) override;

    const std::string& CurrentId() const override { return currentId_; }
    const std::string& SelectedId() const override { return selectedId_; }
    const T& CurrentItem() const override { return GetItem(currentId_); }
    const T& SelectedInShopItem() const override { return GetItem(selectedId_); }
    const T& GetItem(const std::string& id) const override;
    bool TryGetItem(const std::string& id, T& value) const override;
    void Select(const std::string& id) override { selectedId_ = id; }
    void ChangeCurrent(const std::string& id) override;

    const std::vector<std::string>& UnlockedItems() const override { return unlocked_; }
    bool IsItemUnlocked(const std::string& id) const override;

    // Owns the id (once) and previews it.
    void UnlockItem(const std::string& id);
    const std::string& GetPreviewModel(const std::string& id) const;
    // The id owned and equipped on a first run.
    virtual std::string DefaultId() const = 0;

protected:
    Record PrepareInitialSave() const override;
    virtual void OnCurrentChanged() {}

    std::shared_ptr<const Settings> settings_;
    std::shared_ptr<const ShopsConfigs> configs_;

private:
    std::string currentId_;
    std::string selectedId_;
    std::vector<std::string> unlocked_;
};

}  // namespace Veltro::Granulo
