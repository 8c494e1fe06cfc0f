#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveRecord.h"

namespace Orvane::Saves {

// One step that brings a save tree from older versions to GoalVersion().
class IncrementalSaveConverter {
public:
    virtual ~IncrementalSaveConverter() = default;
    virtual bool CanConvertFromVersion(int version) const = 0;
    virtual int GoalVersion() const = 0;
    virtual void ConvertInternal(Tree& tree) const = 0;
    virtual std::string Name() const = 0;
};

// Saves older than the minimum version are dropped whole, header included.
class DropOlderSavesConverter final : public IncrementalSaveConverter {
public:
    explicit DropOlderSavesConverter(int minVersionNotToDrop) : minVersionNotToDrop_(minVersionNotToDrop) {}
    bool CanConvertFromVersion(int version) const override { return version < minVersionNotToDrop_; }
    int GoalVersion() const override { return minVersionNotToDrop_; }
    void ConvertInternal(Tree& tree) const override;
    std::string Name() const override { return "DropOlderSavesConverter"; }

private:
    int minVersionNotToDrop_;
};

// Saves of a newer build keep only their header.
class SaveFromNewVersionConverter final : public IncrementalSaveConverter {
public:
    explicit SaveFromNewVersionConverter(int currentVersion) : currentVersion_(currentVersion) {}
    bool CanConvertFromVersion(int version) const override { return currentVersion_ < version; }
    int GoalVersion() const override { return currentVersion_ + 1; }
    void ConvertInternal(Tree& tree) const override;
    std::string Name() const override { return "SaveFromNewVersionConverter"; }

private:
    int currentVersion_;
};

class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;
    virtual void AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) = 0;
    virtual Tree ConvertToLatest(Tree tree) const = 0;
};

// Runs the steps by goal version (ties in the order added) on trees with a header.
class SaveConverter final : public ISaveConverter {
public:
    void AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) override;
    Tree ConvertToLatest(Tree tree) const override;

private:
    std::vector<std::shared_ptr<const IncrementalSaveConverter>> converters_;
};

}  // namespace Orvane::Saves
