// sdl_target_desktop.cpp — the desktop's side of sdl_target.h: an OpenGL 3.3 core context, a
// window that fits the display, GLSL 330 as written and textures read back whole.
#include "sdl/sdl_target.h"

#include <SDL.h>
#include <epoxy/gl.h>

void TargetSetContextAttributes(void)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

// The game's size when it fits the display's usable area, otherwise the largest size of the
// same aspect that does (the picture is scaled down at present).
void TargetFitWindow(int *w, int *h)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (*w <= usable.w && *h <= usable.h) return;
    double scale = SDL_min((double)usable.w / *w, (double)usable.h / *h);
    *w = SDL_max(1, (int)(*w * scale));
    *h = SDL_max(1, (int)(*h * scale));
}

bool TargetSetFullscreen(SDL_Window *window, bool on)
{
    return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void TargetYieldFrame(void) {}

double TargetHeldSeconds(void) { return 0.0; }

char *TargetShaderCode(const char *) { return nullptr; }

// The texture must be bound to GL_TEXTURE_2D (the renderer binds it).
bool TargetReadTexture(unsigned int, int, int, void *rgbaOut)
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    return glGetError() == GL_NO_ERROR;
}
