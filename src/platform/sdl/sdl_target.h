// sdl_target.h — what differs between the desktop and the browser in the sdl backend.
//
// The same backend runs on both. What cannot be the same sits behind these calls, each defined
// once in desktop/sdl_target_desktop.cpp and once in web/sdl_target_web.cpp; the build links
// the one file of its target, so no other file of the backend tells the two apart.
#ifndef SDL_TARGET_H
#define SDL_TARGET_H

struct SDL_Window;

// Called by the window file before the window is made: the GL context to ask SDL for (OpenGL
// 3.3 core on the desktop, OpenGL ES 3.0, which is WebGL 2, in the browser).
void TargetSetContextAttributes(void);

// Called by the window file with the window size it would open: the desktop shrinks it, aspect
// kept, to a display too small for it; in the browser the page scales the canvas instead.
void TargetFitWindow(int *width, int *height);

// Called by the window file for the game's fullscreen switch (F3): borderless at the desktop's
// resolution on the desktop; in the browser the page's own F3 handler asks for fullscreen, as
// only a key's handler may, so the program does nothing. False with SDL's error on failure.
bool TargetSetFullscreen(SDL_Window *window, bool on);

// Called by the window file after each swap: the desktop's swap has shown the frame already;
// the browser shows it once its animation frame, which called the game, returns, and the page
// counts the frames so handed over.
void TargetYieldFrame(void);

// Called by the window file as it reads the clock: the seconds for which the page has held the
// program between two frames (a hidden tab, the pause cover on return), which the game's clock
// leaves out, so that the first frame after a pause is an ordinary frame's length and the game
// does not leap forward by the time away. Always 0 on the desktop, which is never held.
double TargetHeldSeconds(void);

// Called by the renderer as it compiles a shader: the code in the GLSL the context takes, as a
// new string to free, or null to compile the code as given (the desktop takes GLSL 330 as
// written; the browser's OpenGL ES gets it through TranslateGlslToEs).
char *TargetShaderCode(const char *code);

// Called by the renderer to read a texture of w x h back, rows as stored, into rgbaOut: the
// desktop asks for the texture's image, which OpenGL ES lacks; the browser reads it through a
// framebuffer. False on a GL error.
bool TargetReadTexture(unsigned int texture, int w, int h, void *rgbaOut);

#endif // SDL_TARGET_H
