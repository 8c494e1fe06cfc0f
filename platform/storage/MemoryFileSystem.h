#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/storage/FileSystem.h"

namespace Engine {

// Files held in memory, for tests of code that writes the data folder. Any operation can
// be made to fail on a path, as a full disk or a refused move would.
class MemoryFileSystem final : public IFileSystem {
public:
    enum class Operation { Read, Write, Move, Delete, Copy };

    bool Exists(const std::filesystem::path& path) const override;
    std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) const override;
    void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    // Fails when `to` is set to fail for Move, or `from` is missing.
    void Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Delete(const std::filesystem::path& path) override;
    void Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void CreateDirectories(const std::filesystem::path&) override {}

    // Makes `operation` on `path` throw FileError (EIO) until cleared.
    void FailOn(Operation operation, const std::filesystem::path& path) { failures_.insert({operation, path.lexically_normal()}); }
    void ClearFailures() { failures_.clear(); }

    const std::map<std::filesystem::path, std::vector<std::uint8_t>>& Files() const { return files_; }

private:
    void MaybeFail(Operation operation, const std::filesystem::path& path, const char* what) const;

    std::map<std::filesystem::path, std::vector<std::uint8_t>> files_;
    std::set<std::pair<Operation, std::filesystem::path>> failures_;
};

}  // namespace Engine
