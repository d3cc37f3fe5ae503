/*
 * Opens the SDL window together with its GL context and ties both to one object's lifetime.
 * Creation tries OpenGL ES first and desktop GL second, with a new window for each attempt, and
 * then sets up the context that succeeded. The remaining methods pass straight through to SDL on
 * that window.
 */
#include "backends/sdl/SdlWindow.h"

#include "backends/sdl/ShaderCacheCheck.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

void RequestContext(GlApi api) {
    // Clears what the previous attempt requested, so the second API starts from SDL's defaults.
    // The attributes have to be set before the window is made, since SDL picks the window's pixel
    // format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        api == GlApi::Es3 ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == GlApi::Es3 ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings) {
    KeepShaderCacheOffFullDisks();  // the driver opens its cache as the video starts
    // This failure returns before the object exists, so its destructor does not run and quit a
    // subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("sdl: video does not start: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    for (GlApi api : {GlApi::Es3, GlApi::Desktop33}) {
        RequestContext(api);
        result->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        // A window that cannot be made for one API does not end the search; the other API is still
        // tried.
        if (!result->window_) continue;
        result->context_ = SDL_GL_CreateContext(result->window_);
        if (result->context_) {
            result->api_ = api;
            break;
        }
        // The window was made for the attributes that just failed, so it goes before the next
        // attempt. Clearing the pointer keeps the destructor from destroying it twice.
        SDL_DestroyWindow(result->window_);
        result->window_ = nullptr;
    }
    if (!result->context_) {
        Log::Error("sdl: no OpenGL ES 3.0 or OpenGL 3.3 context: ", SDL_GetError());
        return nullptr;  // the destructor still balances SDL_InitSubSystem
    }
    // The swap interval applies to the current context, so the context is made current first.
    SDL_GL_MakeCurrent(result->window_, result->context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return result;
}

SdlWindow::~SdlWindow() {
    // Teardown runs in reverse order of creation: the context before its window, and both before
    // the video subsystem. The null checks cover an object abandoned halfway through Create.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

GlProcLoader SdlWindow::Loader() { return &SDL_GL_GetProcAddress; }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace orv
