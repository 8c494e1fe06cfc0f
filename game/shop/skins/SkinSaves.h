/*
 * Defines the save records of the three skin groups, each with an equipped id and a list of owned
 * ids. The list's name differs between records, so Unlocked() gives the shared provider template
 * one way to reach it.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/saves/SaveRecord.h"

namespace Veltro::Granulo {

struct SandSkinSaveData : Orvane::Saves::SaveRecord<SandSkinSaveData> {
    std::string CurrentItemId;
    std::vector<std::string> UnlockedSandSkinsIds;
    // Returns a mutable reference, because Serialize assigns the owned list through it.
    std::vector<std::string>& Unlocked() { return UnlockedSandSkinsIds; }
    template <class V>
    void Visit(V& v) {
        // The key is a string of its own, so renaming the member leaves it unchanged.
        v("CurrentItemId", CurrentItemId);
        v("UnlockedSandSkinsIds", UnlockedSandSkinsIds);
    }
};

struct FieldSkinSaveData : Orvane::Saves::SaveRecord<FieldSkinSaveData> {
    std::string CurrentItemId;
    std::vector<std::string> UnlockedFieldSkinsIds;
    std::vector<std::string>& Unlocked() { return UnlockedFieldSkinsIds; }
    template <class V>
    void Visit(V& v) {
        v("CurrentItemId", CurrentItemId);
        v("UnlockedFieldSkinsIds", UnlockedFieldSkinsIds);
    }
};

struct BackSkinSaveData : Orvane::Saves::SaveRecord<BackSkinSaveData> {
    std::string CurrentItemId;
    std::vector<std::string> UnlockedBackSkinsIds;
    std::vector<std::string>& Unlocked() { return UnlockedBackSkinsIds; }
    template <class V>
    void Visit(V& v) {
        v("CurrentItemId", CurrentItemId);
        v("UnlockedBackSkinsIds", UnlockedBackSkinsIds);
    }
};

}  // namespace Veltro::Granulo
