/*
 * Reads and writes PNG files through the stb libraries, which are compiled into this unit as
 * static functions. Loading converts the file to four bytes per pixel and copies them into the
 * image. Saving encodes the whole picture in memory first and opens the file afterwards, so a
 * failed encoding leaves an existing file untouched.
 */
#include "platform/render/Image.h"

#include "platform/core/Printable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

// Loading and saving treat the pixel array as raw bytes, four to a pixel.
static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");

Image::Image(int w, int h, Color32 fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {
    if (w < 0 || h < 0) throw std::invalid_argument("Image size must not be negative");
}

Image Image::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        throw std::runtime_error("Cannot load picture " + path + ": " + stbi_failure_reason());
    }
    Image image;
    image.width = w;
    image.height = h;
    const auto* first = reinterpret_cast<const Color32*>(data);
    image.pixels.assign(first, first + static_cast<std::size_t>(w) * h);
    stbi_image_free(data);
    return image;
}

namespace {

[[noreturn]] void WriteFailed(const std::string& path, int error) {
    throw std::runtime_error("Cannot write picture " + Printable(path, 200) + ": " +
                             std::error_code(error, std::generic_category()).message());
}

// Every write and the close are checked: a full disk is an error, not a short file.
void WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) WriteFailed(path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is saved before close can overwrite it. A write of zero bytes sets no errno
            // and is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            WriteFailed(path, error);
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) WriteFailed(path, errno);
}

}  // namespace

void Image::SavePng(const std::string& path) const {
    // The encoder trusts the dimensions, so a 2 by 3 image must hold exactly 6 pixels or it would
    // read past the end.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        throw std::runtime_error("Cannot save picture " + path + ": empty or inconsistent image");
    }
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* first = static_cast<const unsigned char*>(data);
        out.insert(out.end(), first, first + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0) {
        throw std::runtime_error("Cannot encode picture " + path);
    }
    WriteWholeFile(path, png);
}

}  // namespace Engine
