#include "framework/saves/SaveIo.h"

#include "platform/core/Log.h"

namespace Orvane::Saves {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// The backup beside the save file.
class BackupReader final : public ISaveIoReader {
public:
    BackupReader(std::shared_ptr<Engine::IFileSystem> files, std::filesystem::path file)
        : files_(std::move(files)), file_(std::move(file)) {}
    Engine::Task<std::optional<Bytes>> Read() override {
        if (!files_->Exists(file_)) return Engine::FromResult(std::optional<Bytes>());
        return Engine::FromResult(std::optional<Bytes>(files_->ReadAllBytes(file_)));
    }
    std::string Name() const override { return "LocalSaveWorker backup"; }

private:
    std::shared_ptr<Engine::IFileSystem> files_;
    std::filesystem::path file_;
};

}  // namespace

LocalSaveWorker::LocalSaveWorker(std::shared_ptr<Engine::IFileSystem> files, std::shared_ptr<SaveFolder> folder)
    : files_(std::move(files)), folder_(folder->path), filename_(Engine::IFileSystem::Combine(folder->path, FileName)) {}

Engine::Task<std::optional<Bytes>> LocalSaveWorker::Read() { return Engine::FromResult(ReadNow()); }

Engine::Task<bool> LocalSaveWorker::Write(Bytes bytes) { return Engine::FromResult(WriteNow(bytes)); }

std::optional<Bytes> LocalSaveWorker::ReadNow() const {
    if (!files_->Exists(filename_)) return std::nullopt;
    return files_->ReadAllBytes(filename_);
}

bool LocalSaveWorker::WriteNow(const Bytes& bytes) {
    const auto temporary = WithSuffix(filename_, ".tmp");
    const auto backup = WithSuffix(filename_, ".bak");
    try {
        if (setAsidePending_ && !TrySetAside())
            throw std::runtime_error("the unreadable save could not be copied aside");
        if (!folder_.empty()) files_->CreateDirectories(folder_);
        files_->WriteAllBytes(temporary, bytes);
        if (!currentUnusable_ && files_->Exists(filename_)) files_->Copy(filename_, backup);
        files_->Move(temporary, filename_);
        currentUnusable_ = false;
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Save was not written: ") + error.what());
        try {
            files_->Delete(temporary);
        } catch (const std::exception&) {
        }
        return false;
    }
}

void LocalSaveWorker::SetAsideCorrupt() {
    setAsidePending_ = true;
    currentUnusable_ = true;
    TrySetAside();
}

std::shared_ptr<ISaveIoReader> LocalSaveWorker::Backup() const {
    return std::make_shared<BackupReader>(files_, WithSuffix(filename_, ".bak"));
}

bool LocalSaveWorker::TrySetAside() {
    const auto corrupt = WithSuffix(filename_, ".corrupt");
    try {
        if (files_->Exists(filename_)) {
            files_->Copy(filename_, corrupt);
            Engine::Log::Error("Save file could not be used; a copy is kept as " + corrupt.filename().string());
        }
        setAsidePending_ = false;
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Save file could not be used nor copied aside: ") + error.what());
        return false;
    }
}

void LocalSaveWorker::DeleteAll() {
    for (const char* suffix : {"", ".tmp", ".bak", ".corrupt"}) files_->Delete(WithSuffix(filename_, suffix));
    setAsidePending_ = false;
    currentUnusable_ = false;
}

Engine::Task<std::optional<Bytes>> FakeRemoteSaveWorker::Read() { return Engine::FromResult(std::optional<Bytes>()); }

Engine::Task<bool> FakeRemoteSaveWorker::Write(Bytes) { return Engine::FromResult(false); }

}  // namespace Orvane::Saves
