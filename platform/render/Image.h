#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

// A CPU picture: rows top to bottom, RGBA32 pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int w, int h, Color32 fill = Color32(0, 0, 0, 0));

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Throws std::runtime_error naming the path when the file is missing or not a picture.
    static Image LoadPng(const std::string& path);
    // Throws std::runtime_error naming the path and the reason when the file cannot be
    // written whole (a full disk included).
    void SavePng(const std::string& path) const;
};

}  // namespace Engine
