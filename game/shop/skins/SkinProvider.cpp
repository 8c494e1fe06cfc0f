/*
 * Tracks by id which skins of one group are owned, equipped and previewed, and converts that state
 * to and from a save record. The skins themselves stay in the settings. The previewed id is never
 * saved.
 */
#include "game/shop/skins/SkinProvider.h"

#include <algorithm>

#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/skins/SkinSaves.h"
#include "game/shop/skins/SkinSettings.h"
#include "platform/core/Log.h"

namespace Veltro::Granulo {

template <class T, class Settings, class Record>
SkinProvider<T, Settings, Record>::SkinProvider(std::shared_ptr<const Settings> settings,
                                                std::shared_ptr<const ShopsConfigs> configs)
    : settings_(std::move(settings)), configs_(std::move(configs)) {}

template <class T, class Settings, class Record>
Record SkinProvider<T, Settings, Record>::PrepareInitialSave() const {
    Record record;
    record.CurrentItemId = DefaultId();
    // The default skin is owned as well as equipped, since ChangeCurrent accepts only owned ids.
    record.Unlocked() = {record.CurrentItemId};
    return record;
}

template <class T, class Settings, class Record>
Record SkinProvider<T, Settings, Record>::Serialize() const {
    Record record;
    record.CurrentItemId = currentId_;
    record.Unlocked() = unlocked_;
    return record;
}

template <class T, class Settings, class Record>
void SkinProvider<T, Settings, Record>::Deserialize(const Record& record) {
    currentId_ = record.CurrentItemId;
    // Unlocked() has no const form, hence the cast; the list is only copied out of the record.
    unlocked_ = const_cast<Record&>(record).Unlocked();
    // Loading drops any preview, so PreviewedItem shows the equipped skin again.
    selectedId_.clear();
    if (settings_->HasItem(currentId_)) return;
    // With "lava" saved as equipped and owned but gone from the settings, and "sand" as default,
    // "sand" becomes equipped and the owned list becomes "lava", "sand".
    const std::string fallback = DefaultId();
    Engine::Log::Warning("Equipped skin '" + currentId_ + "' no longer exists, equipping '" + fallback + "'");
    // Set directly and not through ChangeCurrent, so OnCurrentChanged doesn't run during a load.
    currentId_ = fallback;
    if (!IsItemUnlocked(fallback)) unlocked_.push_back(fallback);
}

template <class T, class Settings, class Record>
const T& SkinProvider<T, Settings, Record>::GetItem(const std::string& id) const {
    return settings_->GetValue(id);
}

template <class T, class Settings, class Record>
bool SkinProvider<T, Settings, Record>::TryGetItem(const std::string& id, T& value) const {
    const auto* data = settings_->Find(id);
    // The caller's value stays untouched when the id has no skin.
    if (!data) return false;
    value = data->item;
    return true;
}

template <class T, class Settings, class Record>
void SkinProvider<T, Settings, Record>::ChangeCurrent(const std::string& id) {
    if (!IsItemUnlocked(id)) return;
    currentId_ = id;
    // Called after the new id is stored, so an override that reads CurrentItem gets the new skin.
    OnCurrentChanged();
}

template <class T, class Settings, class Record>
bool SkinProvider<T, Settings, Record>::IsItemUnlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

template <class T, class Settings, class Record>
void SkinProvider<T, Settings, Record>::UnlockItem(const std::string& id) {
    if (!IsItemUnlocked(id)) unlocked_.push_back(id);
    // The preview moves to the id even when it was already owned.
    selectedId_ = id;
}

template <class T, class Settings, class Record>
const std::string& SkinProvider<T, Settings, Record>::GetPreviewModel(const std::string& id) const {
    return settings_->GetPreviewModel(id);
}

// Each combination used elsewhere must be instantiated here, where the member bodies are visible.
template class SkinProvider<CellColoringSet, SandSkinSettings, SandSkinSaveData>;
template class SkinProvider<FieldSkin, FieldSkinSettings, FieldSkinSaveData>;
template class SkinProvider<BackSkin, BackSkinSettings, BackSkinSaveData>;

}  // namespace Veltro::Granulo
