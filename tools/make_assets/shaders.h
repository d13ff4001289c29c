// shaders.h — writes the game's fragment shaders.
#ifndef MAKE_ASSETS_SHADERS_H
#define MAKE_ASSETS_SHADERS_H

#include <string>

// Writes crt_330.fs, mosaic_330.fs, wave_330.fs and scroll_xy_330.fs into folder.
bool WriteShaders(const std::string &folder);

#endif
