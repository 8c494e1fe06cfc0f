#include "framework/saves/SaveIo.h"

#include "platform/core/Log.h"

namespace Orvane::Saves {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

LocalSaveWorker::LocalSaveWorker(std::shared_ptr<Engine::IFileSystem> files, std::shared_ptr<SaveFolder> folder)
    : files_(std::move(files)), filename_(Engine::IFileSystem::Combine(folder->path, FileName)) {}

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
        files_->WriteAllBytes(temporary, bytes);
        if (files_->Exists(filename_)) files_->Copy(filename_, backup);
        files_->Move(temporary, filename_);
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
    TrySetAside();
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
}

Engine::Task<std::optional<Bytes>> FakeRemoteSaveWorker::Read() { return Engine::FromResult(std::optional<Bytes>()); }

Engine::Task<bool> FakeRemoteSaveWorker::Write(Bytes) { return Engine::FromResult(false); }

}  // namespace Orvane::Saves
