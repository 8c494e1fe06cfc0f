#pragma once
// Private to the render module: SDL handles shared by the renderer and its textures.
#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

[[noreturn]] inline void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Initialises SDL subsystems for its lifetime (SDL counts nested initialisations).
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : flags_(flags) {
        if (flags_ != 0 && SDL_InitSubSystem(flags_) != 0) Fail("SDL_InitSubSystem failed");
    }
    ~Subsystem() {
        if (flags_ != 0) SDL_QuitSubSystem(flags_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    Uint32 flags_;
};

// Everything a texture needs to stay valid. Members are destroyed bottom to top: the renderer
// before its window or surface, the subsystem last.
struct Device {
    std::unique_ptr<Subsystem> subsystem;
    WindowPtr window;
    SurfacePtr surface;
    RendererPtr renderer;
};

}  // namespace Engine::Sdl
