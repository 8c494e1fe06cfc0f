/*
 * Does whole-file work through POSIX calls and turns their failures into FileError. Each open
 * descriptor sits in an Fd, so it is closed on every path, including a throw. Reads and writes
 * loop until all bytes have passed, since one call may handle only some of them. Replacing a file
 * flushes it before closing, and a move then syncs the target's folder; appending skips the flush.
 */
#include "platform/storage/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace Engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The error is built from errno before unwinding runs an Fd destructor, whose close could change
// it.
[[noreturn]] void Throw(const std::string& operation, const std::filesystem::path& path) {
    throw FileError(LastError(), operation, path);
}

// Closes the descriptor unless Close() already did.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // The source is left with -1, so just one of the two closes the descriptor.
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives up the descriptor before closing it, so the destructor does not close it again even
    // when this close reports an error.
    int Close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// The mode 0644 matters only when the flags include O_CREAT, and the process umask still narrows
// it.
Fd OpenOrThrow(const std::filesystem::path& path, int flags, const std::string& operation) {
    Fd fd(::open(path.c_str(), flags | O_CLOEXEC, 0644));
    if (!fd.valid()) Throw(operation, path);
    return fd;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("cannot write", path);
        }
        // A short write moves on by what was taken: if 4096 of 10000 bytes go out, the next call
        // offers the remaining 5904.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Close is checked too, because some file systems report a failed write only then. If the flush
// throws, the caller's Fd still closes the descriptor.
void SyncAndClose(Fd& fd, const std::filesystem::path& path) {
    if (::fsync(fd.get()) != 0) Throw("cannot flush", path);
    if (fd.Close() != 0) Throw("cannot close", path);
}

// Makes a rename in the folder durable; file systems that cannot sync folders are ignored.
void SyncFolder(const std::filesystem::path& file) {
    // A bare name such as "save.json" has no parent path, so the current folder is synced.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

FileError::FileError(std::error_code code, const std::string& operation, std::filesystem::path path)
    : std::system_error(code, operation + " '" + path.string() + "'"), path_(std::move(path)) {}

void IFileSystem::AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> all;
    // A missing file counts as empty, so the append creates it.
    if (Exists(path)) all = ReadAllBytes(path);
    all.insert(all.end(), bytes.begin(), bytes.end());
    WriteAllBytes(path, all);
}

void FileSystem::AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // O_APPEND makes each write land at the current end of the file, so existing bytes are neither
    // read nor moved.
    Fd fd = OpenOrThrow(path, O_WRONLY | O_CREAT | O_APPEND, "cannot open");
    WriteAll(fd.get(), bytes.data(), bytes.size(), path);
    if (fd.Close() != 0) Throw("cannot close", path);
}

bool FileSystem::Exists(const std::filesystem::path& path) const {
    struct stat st;
    // True for folders as well, and false for any stat failure, not just a missing path.
    return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::uint8_t> FileSystem::ReadAllBytes(const std::filesystem::path& path) const {
    Fd fd = OpenOrThrow(path, O_RDONLY, "cannot open");
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) Throw("cannot read", path);
    // A folder can be opened read-only, so it is refused here with a clear reason.
    if (S_ISDIR(st.st_mode)) throw FileError(std::make_error_code(std::errc::is_a_directory), "cannot read", path);
    std::vector<std::uint8_t> out;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // grows or reports size 0 is still read whole.
    out.reserve(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("cannot read", path);
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

void FileSystem::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // O_TRUNC drops the old content at open, before the first new byte is written.
    Fd fd = OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC, "cannot create");
    WriteAll(fd.get(), bytes.data(), bytes.size(), path);
    SyncAndClose(fd, path);
}

void FileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(LastError(), "cannot move '" + from.string() + "' to", to);
    }
    SyncFolder(to);
}

void FileSystem::Delete(const std::filesystem::path& path) {
    // ENOENT means the file is already gone, which counts as success.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Throw("cannot delete", path);
}

void FileSystem::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(from);
    // The whole file passes through memory, and the target is flushed as in any write.
    WriteAllBytes(to, bytes);
}

void FileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw FileError(ec, "cannot create folder", path);
}

}  // namespace Engine
