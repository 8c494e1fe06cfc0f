#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/storage/FileSystem.h"
#include "platform/tasks/Task.h"

namespace Orvane::Saves {

using Bytes = std::vector<std::uint8_t>;

// The container identifiers of the two slots.
enum class SaveOrigin { Local = 0, Remote = 1 };
inline constexpr Engine::Di::Id LocalSlot = "Local";
inline constexpr Engine::Di::Id RemoteSlot = "Remote";

class ISaveIoReader {
public:
    virtual ~ISaveIoReader() = default;
    // Null when the slot holds nothing.
    virtual Engine::Task<std::optional<Bytes>> Read() = 0;
    virtual std::string Name() const = 0;
};

class ISaveIoWriter {
public:
    virtual ~ISaveIoWriter() = default;
    // True when stored.
    virtual Engine::Task<bool> Write(Bytes bytes) = 0;
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

// Keeps a copy of a save that could not be used before anything replaces it, and the
// backup of the last good one.
class ICorruptSaveKeeper {
public:
    virtual ~ICorruptSaveKeeper() = default;
    virtual void SetAsideCorrupt() = 0;
    // The backup of the previous save (null when there is none to read).
    virtual std::shared_ptr<ISaveIoReader> Backup() const = 0;
};

// The persistent data folder the save file lives in (bound by the application).
struct SaveFolder {
    std::filesystem::path path;
};

// "save.dat" in the data folder (created when missing). A write goes to "save.dat.tmp"
// (synced), copies the current file to "save.dat.bak", then renames the temporary over
// "save.dat": at every moment "save.dat" is a whole old or new file. A file set aside as
// corrupt is copied to "save.dat.corrupt" first; until that copy is made no write replaces
// it, and it never replaces the backup, which keeps the last good save.
class LocalSaveWorker final : public ISaveIoWorker, public ICorruptSaveKeeper {
public:
    static constexpr const char* FileName = "save.dat";

    using Inject = Engine::Di::Deps<Engine::IFileSystem, SaveFolder>;
    LocalSaveWorker(std::shared_ptr<Engine::IFileSystem> files, std::shared_ptr<SaveFolder> folder);

    Engine::Task<std::optional<Bytes>> Read() override;
    Engine::Task<bool> Write(Bytes bytes) override;
    std::string Name() const override { return "LocalSaveWorker"; }
    void SetAsideCorrupt() override;
    std::shared_ptr<ISaveIoReader> Backup() const override;

    // The same, done at once. Errors are logged; false when nothing was stored.
    std::optional<Bytes> ReadNow() const;
    bool WriteNow(const Bytes& bytes);
    // Removes the save file and its siblings.
    void DeleteAll();

    const std::filesystem::path& FilePath() const { return filename_; }

private:
    bool TrySetAside();

    std::shared_ptr<Engine::IFileSystem> files_;
    std::filesystem::path folder_;
    std::filesystem::path filename_;
    bool setAsidePending_ = false;
    // The current file is not a good save: the next write keeps the backup as it is.
    bool currentUnusable_ = false;
};

// The remote slot: holds nothing.
class FakeRemoteSaveWorker final : public ISaveIoWorker {
public:
    Engine::Task<std::optional<Bytes>> Read() override;
    Engine::Task<bool> Write(Bytes bytes) override;
    std::string Name() const override { return "FakeRemoteSaveWorker"; }
};

}  // namespace Orvane::Saves
