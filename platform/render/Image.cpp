#include "platform/render/Image.h"

#include <stdexcept>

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

static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");

Image::Image(int w, int h, Color32 fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {
    if (w < 0 || h < 0) throw std::invalid_argument("Image size must not be negative");
}

Image Image::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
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

void Image::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        throw std::runtime_error("Cannot save picture " + path + ": empty or inconsistent image");
    }
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        throw std::runtime_error("Cannot write picture " + path);
    }
}

}  // namespace Engine
