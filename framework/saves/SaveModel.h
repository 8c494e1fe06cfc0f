#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/saves/SaveRecord.h"

namespace Orvane::Saves {

// The header record of every save.
struct SerializationHeader {
    std::chrono::system_clock::time_point SaveTimestamp{};
    int Version = 0;
};

// One whole save: the header and the records by save id, in insertion order. The
// records are immutable copies, safe to read from any thread.
class SaveModel {
public:
    using Record = std::shared_ptr<const ISaveComponent>;
    using Components = std::vector<std::pair<std::string, Record>>;

    explicit SaveModel(SerializationHeader header) : Header(header) {}

    SerializationHeader Header;

    const Components& Records() const { return components_; }
    // Adds the record, or replaces the one held under the id in its place.
    void Set(std::string id, Record record);
    const ISaveComponent* Find(std::string_view id) const;

    std::chrono::system_clock::time_point TimeStamp() const { return Header.SaveTimestamp; }
    bool CameFromNewBuild(int currentVersion) const { return currentVersion < Header.Version; }

private:
    Components components_;
};

// What reading a slot gave: a model, nothing (Empty) or an unreadable save (Corrupted).
struct SaveParsingResult {
    std::shared_ptr<const SaveModel> Model;
    bool HasErrors = false;

    bool IsEmpty() const { return Model == nullptr; }
    static SaveParsingResult Empty() { return {}; }
    static SaveParsingResult Corrupted() { return {nullptr, true}; }
};

}  // namespace Orvane::Saves
