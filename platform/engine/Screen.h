#pragma once

namespace Engine {

// The size of the game's output in pixels; the App sets it from the backend each frame.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace Engine
