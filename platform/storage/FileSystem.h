#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {

// A file operation that failed: what() names the operation, the path and the OS reason.
class FileError : public std::system_error {
public:
    FileError(std::error_code code, const std::string& operation, std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whole-file operations on the persistent data. Errors are thrown as FileError.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual bool Exists(const std::filesystem::path& path) const = 0;
    virtual std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) const = 0;
    // Creates or replaces the file and returns once the bytes are on disk (fsync).
    virtual void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;
    // Adds the bytes at the end, creating the file when missing; not flushed to disk. The
    // default reads and rewrites the whole file.
    virtual void AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Renames, replacing the target in one step.
    virtual void Move(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // No error when the file does not exist.
    virtual void Delete(const std::filesystem::path& path) = 0;
    // Replaces the target.
    virtual void Copy(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void CreateDirectories(const std::filesystem::path& path) = 0;

    static std::filesystem::path Combine(const std::filesystem::path& folder, const std::filesystem::path& name) {
        return folder / name;
    }
};

// The real file system (POSIX).
class FileSystem final : public IFileSystem {
public:
    bool Exists(const std::filesystem::path& path) const override;
    std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) const override;
    void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    void AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    void Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Delete(const std::filesystem::path& path) override;
    void Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void CreateDirectories(const std::filesystem::path& path) override;
};

}  // namespace Engine
