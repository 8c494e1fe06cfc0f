/*
 * Imitates the file system with a map from normalised path to bytes, so "a/./b" and "a/b" are one
 * file. Operations other than Exists first check for a failure set on their path and throw before
 * changing the map. Folders are not stored, so a write needs none to exist.
 */
#include "platform/storage/MemoryFileSystem.h"

namespace Engine {

void MemoryFileSystem::MaybeFail(Operation operation, const std::filesystem::path& path, const char* what) const {
    if (failures_.count({operation, path.lexically_normal()}) != 0) {
        throw FileError(std::make_error_code(std::errc::io_error), what, path);
    }
}

bool MemoryFileSystem::Exists(const std::filesystem::path& path) const {
    return files_.count(path.lexically_normal()) != 0;
}

std::vector<std::uint8_t> MemoryFileSystem::ReadAllBytes(const std::filesystem::path& path) const {
    MaybeFail(Operation::Read, path, "cannot read");
    const auto it = files_.find(path.lexically_normal());
    if (it == files_.end()) throw FileError(std::make_error_code(std::errc::no_such_file_or_directory), "cannot open", path);
    return it->second;
}

void MemoryFileSystem::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    MaybeFail(Operation::Write, path, "cannot write");
    // Creates a missing entry or replaces the whole content of an existing one.
    files_[path.lexically_normal()].assign(bytes.begin(), bytes.end());
}

void MemoryFileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The failure is looked up by the target path, not the source.
    MaybeFail(Operation::Move, to, ("cannot move '" + from.string() + "' to").c_str());
    const auto it = files_.find(from.lexically_normal());
    if (it == files_.end()) {
        throw FileError(std::make_error_code(std::errc::no_such_file_or_directory),
                        "cannot move '" + from.string() + "' to", to);
    }
    auto bytes = std::move(it->second);
    // The source is erased before the target is assigned, so moving a file onto itself keeps it.
    files_.erase(it);
    files_[to.lexically_normal()] = std::move(bytes);
}

void MemoryFileSystem::Delete(const std::filesystem::path& path) {
    MaybeFail(Operation::Delete, path, "cannot delete");
    // Erasing a missing key does nothing, so deleting an absent file succeeds.
    files_.erase(path.lexically_normal());
}

void MemoryFileSystem::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    MaybeFail(Operation::Copy, to, "cannot copy to");
    // A failure set for Read on the source or Write on the target also stops a copy.
    WriteAllBytes(to, ReadAllBytes(from));
}

}  // namespace Engine
