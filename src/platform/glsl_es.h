// glsl_es.h — the shader dialect of the browser's target only: the desktop's OpenGL 3.3 takes the
// shaders as written, so nothing but the web target (sdl/web/sdl_target_web.cpp) and its test
// include this.
#ifndef GLSL_ES_H
#define GLSL_ES_H

// GLSL 330 code as GLSL ES 3.00 (version line, float precision, no noperspective), in a new
// string to free(); null without memory. Code without a version line gets the ES one put first.
char *TranslateGlslToEs(const char *code);

#endif // GLSL_ES_H
