// raylib.h — the part of raylib 4.5's C API that BRISKVANE, its tests, tools and benchmarks
// call, implemented by src/platform; besides, UpdateTexture and SetTextureFilter, whose halves in
// the OpenGL renderer are kept with it.
//
// Names, signatures, struct layouts (field order and types), enum values and colour constants
// are raylib 4.5's, so that the game reads as raylib code and builds unchanged against an
// installed raylib (CMake option BRISKVANE_SYSTEM_RAYLIB). Nothing here goes beyond that API:
// what tests and tools need lives in platform_hooks.h.
#ifndef RAYLIB_H
#define RAYLIB_H

#include <stdarg.h>
#include <stdbool.h>

// The version stands twice, as three integers that #if can compare and as a string literal that it
// cannot; change them together.
#define RAYLIB_VERSION_MAJOR 4
#define RAYLIB_VERSION_MINOR 5
#define RAYLIB_VERSION_PATCH 0
#define RAYLIB_VERSION "4.5"

#ifndef PI
// The f suffix keeps angle arithmetic in single precision. The guard lets a PI defined before this
// header win, and DEG2RAD and RAD2DEG then expand with that one.
#define PI 3.14159265358979323846f
#endif
#ifndef DEG2RAD
// Multiply degrees by this: 90 * DEG2RAD is about 1.5708. The outer parentheses keep a division by
// the macro from splitting it.
#define DEG2RAD (PI / 180.0f)
#endif
#ifndef RAD2DEG
#define RAD2DEG (180.0f / PI)
#endif

#if defined(__cplusplus)
// C++ builds the temporary as Color{ ... }, while C needs the compound literal (Color){ ... }. The
// split lets the same colour constants compile in both languages.
#define CLITERAL(type) type
#else
#define CLITERAL(type) (type)
#endif

// Colour constants
#define LIGHTGRAY  CLITERAL(Color){ 200, 200, 200, 255 }
// A macro names Color only where it is expanded, so these constants can stand above the struct's
// definition.
#define GRAY       CLITERAL(Color){ 130, 130, 130, 255 }
#define DARKGRAY   CLITERAL(Color){ 80, 80, 80, 255 }
#define YELLOW     CLITERAL(Color){ 253, 249, 0, 255 }
#define GOLD       CLITERAL(Color){ 255, 203, 0, 255 }
#define ORANGE     CLITERAL(Color){ 255, 161, 0, 255 }
#define PINK       CLITERAL(Color){ 255, 109, 194, 255 }
#define RED        CLITERAL(Color){ 230, 41, 55, 255 }
#define MAROON     CLITERAL(Color){ 190, 33, 55, 255 }
#define GREEN      CLITERAL(Color){ 0, 228, 48, 255 }
#define LIME       CLITERAL(Color){ 0, 158, 47, 255 }
#define DARKGREEN  CLITERAL(Color){ 0, 117, 44, 255 }
#define SKYBLUE    CLITERAL(Color){ 102, 191, 255, 255 }
#define BLUE       CLITERAL(Color){ 0, 121, 241, 255 }
#define DARKBLUE   CLITERAL(Color){ 0, 82, 172, 255 }
#define PURPLE     CLITERAL(Color){ 200, 122, 255, 255 }
#define VIOLET     CLITERAL(Color){ 135, 60, 190, 255 }
#define DARKPURPLE CLITERAL(Color){ 112, 31, 126, 255 }
#define BEIGE      CLITERAL(Color){ 211, 176, 131, 255 }
#define BROWN      CLITERAL(Color){ 127, 106, 79, 255 }
#define DARKBROWN  CLITERAL(Color){ 76, 63, 47, 255 }
#define WHITE      CLITERAL(Color){ 255, 255, 255, 255 }
#define BLACK      CLITERAL(Color){ 0, 0, 0, 255 }
// Differs from BLACK in alpha alone, so a comparison that leaves out the alpha channel would take
// the two for equal.
#define BLANK      CLITERAL(Color){ 0, 0, 0, 0 }
#define MAGENTA    CLITERAL(Color){ 255, 0, 255, 255 }
#define RAYWHITE   CLITERAL(Color){ 245, 245, 245, 255 }

// Types
typedef struct Vector2 {
    float x;
    float y;
} Vector2;

// Also carries a colour as hue, saturation and value in x, y and z for ColorToHSV.
typedef struct Vector3 {
    float x;
    float y;
    float z;
} Vector3;

typedef struct Vector4 {
    float x;
    float y;
    float z;
    float w;
} Vector4;

// Four single bytes without padding, so an array of Color has the layout of R8G8B8A8 pixels.
// Channels wrap on overflow: storing 256 leaves 0, so clamp sums before the assignment.
typedef struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
} Color;

typedef struct Rectangle {
    float x;
    float y;
    float width;
    float height;
} Rectangle;

// Passed by value, but a copy shares the pixels behind data. Unload only one of the copies, and
// use ImageCopy where two independent images are needed.
typedef struct Image {
    void *data;     // pixel data in CPU memory
    int width;
    int height;
    int mipmaps;
    // Decides how many bytes data holds: a 320 by 200 image takes 64000 bytes as 8-bit greyscale
    // and 256000 as R8G8B8A8.
    int format;     // PixelFormat
} Image;

// A small handle to pixels in GPU memory. Copying the struct doesn't duplicate them, and after
// UnloadTexture the other copies hold a dead id.
typedef struct Texture {
    unsigned int id;  // OpenGL texture id (0: no texture)
    int width;
    int height;
    int mipmaps;
    int format;       // PixelFormat
} Texture;

// Aliases, not distinct types: the compiler accepts one for the other, and C++ functions can't be
// overloaded on them.
typedef Texture Texture2D;
typedef Texture TextureCubemap;

// The framebuffer id and the id inside texture are different OpenGL objects. Draw into the target
// through BeginTextureMode, and draw its picture elsewhere by passing the texture member.
typedef struct RenderTexture {
    unsigned int id;  // OpenGL framebuffer id
    Texture texture;  // colour buffer
    Texture depth;    // depth buffer
} RenderTexture;

typedef RenderTexture RenderTexture2D;

typedef struct GlyphInfo {
    int value;     // character code point
    int offsetX;
    int offsetY;
    int advanceX;  // 0: the glyph rectangle's width is used
    Image image;
} GlyphInfo;

// recs and glyphs are parallel arrays of glyphCount entries: the index GetGlyphIndex returns
// serves both.
typedef struct Font {
    // Text is scaled by fontSize / baseSize: a font of base size 10 drawn at 20 comes out at twice
    // its texture size.
    int baseSize;
    int glyphCount;
    int glyphPadding;
    Texture2D texture;
    Rectangle *recs;     // glyph rectangles in the texture
    GlyphInfo *glyphs;
} Font;

// A world point is taken relative to target, scaled and rotated, then moved by offset. With target
// (100, 50), offset (160, 100), zoom 2 and no rotation, world (110, 50) lands on (180, 100). A
// zero-initialised camera has zoom 0, which shrinks the world to a point, so set zoom explicitly.
typedef struct Camera2D {
    Vector2 offset;   // displacement from the target, in screen pixels
    Vector2 target;   // the world point shown at the offset
    float rotation;   // degrees
    float zoom;       // 1.0: no scaling
} Camera2D;

typedef struct Shader {
    unsigned int id;  // OpenGL program id
    // A pointer, so copies of a Shader share one location table.
    int *locs;        // default locations (RL_MAX_SHADER_LOCATIONS)
} Shader;

// The data size in bytes is frameCount * channels * sampleSize / 8: 22050 frames of 16-bit stereo
// take 88200 bytes, which last one second at a sampleRate of 22050.
typedef struct Wave {
    unsigned int frameCount;  // frames (samples divided by channels)
    unsigned int sampleRate;
    unsigned int sampleSize;  // bits: 8, 16 or 32
    unsigned int channels;
    void *data;
} Wave;

// Declared but not defined here: callers can hold and compare pointers to these types but can't
// read their fields, which leaves the layout to the audio code.
typedef struct rAudioBuffer rAudioBuffer;
typedef struct rAudioProcessor rAudioProcessor;

typedef struct AudioStream {
    rAudioBuffer *buffer;
    rAudioProcessor *processor;
    unsigned int sampleRate;
    unsigned int sampleSize;
    unsigned int channels;
} AudioStream;

// SetSoundVolume and SetSoundPitch take a Sound by value, so what they change has to live behind
// stream.buffer. Copies of a Sound therefore share volume and pitch.
typedef struct Sound {
    AudioStream stream;
    unsigned int frameCount;
} Sound;

// Enumerations
typedef enum {
    // Each flag is a single bit, so flags combine with |: FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE
    // is 0x44. The list is not in numeric order.
    FLAG_VSYNC_HINT         = 0x00000040,
    FLAG_FULLSCREEN_MODE    = 0x00000002,
    FLAG_WINDOW_RESIZABLE   = 0x00000004,
    FLAG_WINDOW_UNDECORATED = 0x00000008,
    FLAG_WINDOW_HIDDEN      = 0x00000080,
    FLAG_WINDOW_MINIMIZED   = 0x00000200,
    FLAG_WINDOW_MAXIMIZED   = 0x00000400,
    FLAG_WINDOW_UNFOCUSED   = 0x00000800,
    FLAG_WINDOW_TOPMOST     = 0x00001000,
    FLAG_WINDOW_ALWAYS_RUN  = 0x00000100,
    FLAG_WINDOW_TRANSPARENT = 0x00000010,
    FLAG_WINDOW_HIGHDPI     = 0x00002000,
    FLAG_WINDOW_MOUSE_PASSTHROUGH = 0x00004000,
    FLAG_MSAA_4X_HINT       = 0x00000020,
    FLAG_INTERLACED_HINT    = 0x00010000
} ConfigFlags;

// Levels rise with severity so that a threshold is one comparison. LOG_NONE, at 7, lies above
// LOG_FATAL, so as a threshold it silences the log.
typedef enum {
    LOG_ALL = 0,
    LOG_TRACE,
    LOG_DEBUG,
    LOG_INFO,
    LOG_WARNING,
    LOG_ERROR,
    LOG_FATAL,
    LOG_NONE
} TraceLogLevel;

// Printable keys carry the ASCII code of their unshifted character on a US layout, with letters in
// upper case: KEY_A is 65, 'A'. A lower-case character must be converted before it is used as a
// key.
typedef enum {
    KEY_NULL            = 0,
    KEY_APOSTROPHE      = 39,
    KEY_COMMA           = 44,
    KEY_MINUS           = 45,
    KEY_PERIOD          = 46,
    KEY_SLASH           = 47,
    KEY_ZERO            = 48,
    KEY_ONE             = 49,
    KEY_TWO             = 50,
    KEY_THREE           = 51,
    KEY_FOUR            = 52,
    KEY_FIVE            = 53,
    KEY_SIX             = 54,
    KEY_SEVEN           = 55,
    KEY_EIGHT           = 56,
    KEY_NINE            = 57,
    KEY_SEMICOLON       = 59,
    KEY_EQUAL           = 61,
    KEY_A               = 65,
    KEY_B               = 66,
    KEY_C               = 67,
    KEY_D               = 68,
    KEY_E               = 69,
    KEY_F               = 70,
    KEY_G               = 71,
    KEY_H               = 72,
    KEY_I               = 73,
    KEY_J               = 74,
    KEY_K               = 75,
    KEY_L               = 76,
    KEY_M               = 77,
    KEY_N               = 78,
    KEY_O               = 79,
    KEY_P               = 80,
    KEY_Q               = 81,
    KEY_R               = 82,
    KEY_S               = 83,
    KEY_T               = 84,
    KEY_U               = 85,
    KEY_V               = 86,
    KEY_W               = 87,
    KEY_X               = 88,
    KEY_Y               = 89,
    KEY_Z               = 90,
    KEY_LEFT_BRACKET    = 91,
    KEY_BACKSLASH       = 92,
    KEY_RIGHT_BRACKET   = 93,
    KEY_GRAVE           = 96,
    KEY_SPACE           = 32,
    KEY_ESCAPE          = 256,
    KEY_ENTER           = 257,
    KEY_TAB             = 258,
    KEY_BACKSPACE       = 259,
    KEY_INSERT          = 260,
    KEY_DELETE          = 261,
    KEY_RIGHT           = 262,
    KEY_LEFT            = 263,
    KEY_DOWN            = 264,
    KEY_UP              = 265,
    KEY_PAGE_UP         = 266,
    KEY_PAGE_DOWN       = 267,
    KEY_HOME            = 268,
    KEY_END             = 269,
    KEY_CAPS_LOCK       = 280,
    KEY_SCROLL_LOCK     = 281,
    KEY_NUM_LOCK        = 282,
    KEY_PRINT_SCREEN    = 283,
    KEY_PAUSE           = 284,
    KEY_F1              = 290,
    KEY_F2              = 291,
    KEY_F3              = 292,
    KEY_F4              = 293,
    KEY_F5              = 294,
    KEY_F6              = 295,
    KEY_F7              = 296,
    KEY_F8              = 297,
    KEY_F9              = 298,
    KEY_F10             = 299,
    KEY_F11             = 300,
    KEY_F12             = 301,
    KEY_LEFT_SHIFT      = 340,
    KEY_LEFT_CONTROL    = 341,
    KEY_LEFT_ALT        = 342,
    KEY_LEFT_SUPER      = 343,
    KEY_RIGHT_SHIFT     = 344,
    KEY_RIGHT_CONTROL   = 345,
    KEY_RIGHT_ALT       = 346,
    KEY_RIGHT_SUPER     = 347,
    KEY_KB_MENU         = 348,
    // Keypad digits run in order but apart from the top row: KEY_KP_0 + 7 is KEY_KP_7, 327, while
    // KEY_SEVEN is 55. A menu that takes digits has to test both.
    KEY_KP_0            = 320,
    KEY_KP_1            = 321,
    KEY_KP_2            = 322,
    KEY_KP_3            = 323,
    KEY_KP_4            = 324,
    KEY_KP_5            = 325,
    KEY_KP_6            = 326,
    KEY_KP_7            = 327,
    KEY_KP_8            = 328,
    KEY_KP_9            = 329,
    KEY_KP_DECIMAL      = 330,
    KEY_KP_DIVIDE       = 331,
    KEY_KP_MULTIPLY     = 332,
    KEY_KP_SUBTRACT     = 333,
    KEY_KP_ADD          = 334,
    KEY_KP_ENTER        = 335,
    KEY_KP_EQUAL        = 336,
    KEY_BACK            = 4,
    // Shares the value 82 with KEY_R, so one switch can't have a case for each, and a key number
    // alone doesn't tell which was meant.
    KEY_MENU            = 82,
    KEY_VOLUME_UP       = 24,
    KEY_VOLUME_DOWN     = 25
} KeyboardKey;

// Values count up from 0 to 17, so an array indexed by button needs 18 entries.
typedef enum {
    GAMEPAD_BUTTON_UNKNOWN = 0,
    GAMEPAD_BUTTON_LEFT_FACE_UP,      // d-pad up
    GAMEPAD_BUTTON_LEFT_FACE_RIGHT,   // d-pad right
    GAMEPAD_BUTTON_LEFT_FACE_DOWN,    // d-pad down
    GAMEPAD_BUTTON_LEFT_FACE_LEFT,    // d-pad left
    GAMEPAD_BUTTON_RIGHT_FACE_UP,     // north face button
    GAMEPAD_BUTTON_RIGHT_FACE_RIGHT,  // east face button
    GAMEPAD_BUTTON_RIGHT_FACE_DOWN,   // south face button
    GAMEPAD_BUTTON_RIGHT_FACE_LEFT,   // west face button
    GAMEPAD_BUTTON_LEFT_TRIGGER_1,
    GAMEPAD_BUTTON_LEFT_TRIGGER_2,
    GAMEPAD_BUTTON_RIGHT_TRIGGER_1,
    GAMEPAD_BUTTON_RIGHT_TRIGGER_2,
    GAMEPAD_BUTTON_MIDDLE_LEFT,       // select / back
    GAMEPAD_BUTTON_MIDDLE,            // guide
    GAMEPAD_BUTTON_MIDDLE_RIGHT,      // start
    GAMEPAD_BUTTON_LEFT_THUMB,
    GAMEPAD_BUTTON_RIGHT_THUMB
} GamepadButton;

typedef enum {
    GAMEPAD_AXIS_LEFT_X        = 0,
    GAMEPAD_AXIS_LEFT_Y        = 1,
    GAMEPAD_AXIS_RIGHT_X       = 2,
    GAMEPAD_AXIS_RIGHT_Y       = 3,
    GAMEPAD_AXIS_LEFT_TRIGGER  = 4,
    GAMEPAD_AXIS_RIGHT_TRIGGER = 5
} GamepadAxis;

// Counting starts at 1, so a zero-initialised Image or Texture has no valid format. Compressed
// formats begin at 11, after the uncompressed ones, which lets a single comparison tell them
// apart.
typedef enum {
    PIXELFORMAT_UNCOMPRESSED_GRAYSCALE = 1,
    PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA,
    PIXELFORMAT_UNCOMPRESSED_R5G6B5,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8,
    PIXELFORMAT_UNCOMPRESSED_R5G5B5A1,
    PIXELFORMAT_UNCOMPRESSED_R4G4B4A4,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8A8,
    PIXELFORMAT_UNCOMPRESSED_R32,
    PIXELFORMAT_UNCOMPRESSED_R32G32B32,
    PIXELFORMAT_UNCOMPRESSED_R32G32B32A32,
    PIXELFORMAT_COMPRESSED_DXT1_RGB,
    PIXELFORMAT_COMPRESSED_DXT1_RGBA,
    PIXELFORMAT_COMPRESSED_DXT3_RGBA,
    PIXELFORMAT_COMPRESSED_DXT5_RGBA,
    PIXELFORMAT_COMPRESSED_ETC1_RGB,
    PIXELFORMAT_COMPRESSED_ETC2_RGB,
    PIXELFORMAT_COMPRESSED_ETC2_EAC_RGBA,
    PIXELFORMAT_COMPRESSED_PVRT_RGB,
    PIXELFORMAT_COMPRESSED_PVRT_RGBA,
    PIXELFORMAT_COMPRESSED_ASTC_4x4_RGBA,
    PIXELFORMAT_COMPRESSED_ASTC_8x8_RGBA
} PixelFormat;

typedef enum {
    TEXTURE_FILTER_POINT = 0,
    TEXTURE_FILTER_BILINEAR,
    TEXTURE_FILTER_TRILINEAR,
    TEXTURE_FILTER_ANISOTROPIC_4X,
    TEXTURE_FILTER_ANISOTROPIC_8X,
    TEXTURE_FILTER_ANISOTROPIC_16X
} TextureFilter;

typedef enum {
    TEXTURE_WRAP_REPEAT = 0,
    TEXTURE_WRAP_CLAMP,
    TEXTURE_WRAP_MIRROR_REPEAT,
    TEXTURE_WRAP_MIRROR_CLAMP
} TextureWrap;

// BLEND_ALPHA is 0 and is raylib's default mode. The two custom modes take their factors from
// raylib's lower-level rlgl interface, which this header doesn't declare.
typedef enum {
    BLEND_ALPHA = 0,
    BLEND_ADDITIVE,
    BLEND_MULTIPLIED,
    BLEND_ADD_COLORS,
    BLEND_SUBTRACT_COLORS,
    BLEND_ALPHA_PREMULTIPLY,
    BLEND_CUSTOM,
    BLEND_CUSTOM_SEPARATE
} BlendMode;

// Tells SetShaderValue how to read its untyped pointer: SHADER_UNIFORM_VEC4 reads four floats,
// SHADER_UNIFORM_INT one int. A type wider than the variable reads past its end.
typedef enum {
    SHADER_UNIFORM_FLOAT = 0,
    SHADER_UNIFORM_VEC2,
    SHADER_UNIFORM_VEC3,
    SHADER_UNIFORM_VEC4,
    SHADER_UNIFORM_INT,
    SHADER_UNIFORM_IVEC2,
    SHADER_UNIFORM_IVEC3,
    SHADER_UNIFORM_IVEC4,
    SHADER_UNIFORM_SAMPLER2D
} ShaderUniformDataType;

#if defined(__cplusplus)
extern "C" {
#endif

// Window and timing
void InitWindow(int width, int height, const char *title);
bool WindowShouldClose(void);
// Ends the OpenGL context, so unload textures, shaders and render textures before it.
void CloseWindow(void);
bool IsWindowReady(void);
bool IsWindowFullscreen(void);
bool IsWindowState(unsigned int flag);
void SetWindowState(unsigned int flags);
void ClearWindowState(unsigned int flags);
void ToggleFullscreen(void);
int GetScreenWidth(void);
int GetScreenHeight(void);
void HideCursor(void);
bool IsCursorHidden(void);
// Call this before InitWindow, which reads the flags when it creates the window; SetWindowState
// and ClearWindowState change a window that is already open.
void SetConfigFlags(unsigned int flags);
// raylib treats this key as a close request, Escape by default; KEY_NULL leaves no exit key.
void SetExitKey(int key);
void SetTraceLogLevel(int logLevel);
// Takes printf-style arguments, which the compiler doesn't convert: pass a std::string through
// c_str(), and print text from outside with "%s" so that a percent sign in it isn't read as a
// format.
void TraceLog(int logLevel, const char *text, ...);
void SetTargetFPS(int fps);
int GetFPS(void);
// Seconds, settled once in EndDrawing, so repeated calls within a frame agree. Scale speeds by it:
// 120 pixels a second at 1/60 s moves 2 pixels.
float GetFrameTime(void);
// A double because a float grows too coarse in long sessions: near 100000 seconds its steps are
// about 8 ms.
double GetTime(void);

// Drawing modes
void ClearBackground(Color color);
void BeginDrawing(void);
// Besides showing the picture, this measures the frame time and polls input. A loop that waits for
// a key without calling it would never see the key change.
void EndDrawing(void);
void BeginMode2D(Camera2D camera);
void EndMode2D(void);
void BeginTextureMode(RenderTexture2D target);
void EndTextureMode(void);
void BeginShaderMode(Shader shader);
void EndShaderMode(void);
// Modes don't stack: EndBlendMode goes back to BLEND_ALPHA, not to the mode in force before, so a
// nested pair ends the outer one early.
void BeginBlendMode(int mode);
void EndBlendMode(void);

// Shaders
Shader LoadShader(const char *vsFileName, const char *fsFileName);
Shader LoadShaderFromMemory(const char *vsCode, const char *fsCode);
bool IsShaderReady(Shader shader);
// Returns -1 when the program has no such active uniform, which also happens when the GLSL
// compiler drops one that the shader doesn't use.
int GetShaderLocation(Shader shader, const char *uniformName);
void SetShaderValue(Shader shader, int locIndex, const void *value, int uniformType);
void UnloadShader(Shader shader);

// Random values
void SetRandomSeed(unsigned int seed);
// Both ends are included: GetRandomValue(0, 9) has ten outcomes. InitWindow seeds the generator,
// so a SetRandomSeed meant to give a repeatable sequence has to come after it.
int GetRandomValue(int min, int max);

// Files
unsigned char *LoadFileData(const char *fileName, unsigned int *bytesRead);
void UnloadFileData(unsigned char *data);

// Input
bool IsKeyPressed(int key);
// True for as long as the key is held, whereas IsKeyPressed and IsKeyReleased answer only in the
// frame where the state differs from the previous poll.
bool IsKeyDown(int key);
bool IsKeyReleased(int key);
bool IsKeyUp(int key);
// Takes one key from a queue and returns 0 once it is empty, so call it in a loop to get several
// keys pressed in the same frame.
int GetKeyPressed(void);
bool IsGamepadAvailable(int gamepad);
const char *GetGamepadName(int gamepad);
bool IsGamepadButtonPressed(int gamepad, int button);
bool IsGamepadButtonDown(int gamepad, int button);
bool IsGamepadButtonReleased(int gamepad, int button);
int GetGamepadAxisCount(int gamepad);

// Shapes
void DrawPixel(int posX, int posY, Color color);
void DrawRectangle(int posX, int posY, int width, int height, Color color);
void DrawRectangleV(Vector2 position, Vector2 size, Color color);
void DrawRectangleRec(Rectangle rec, Color color);
void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color);
void DrawRectangleGradientV(int posX, int posY, int width, int height, Color color1, Color color2);
void DrawRectangleLines(int posX, int posY, int width, int height, Color color);
void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color);

// Images
Image LoadImage(const char *fileName);
// fileType is the extension with its dot, such as ".png"; there is no file name to take it from.
Image LoadImageFromMemory(const char *fileType, const unsigned char *fileData, int dataSize);
Image LoadImageFromTexture(Texture2D texture);
bool IsImageReady(Image image);
void UnloadImage(Image image);
bool ExportImage(Image image, const char *fileName);
Image GenImageColor(int width, int height, Color color);
Image ImageCopy(Image image);
Image ImageFromImage(Image image, Rectangle rec);
// Can replace the pixel buffer, hence the pointer parameter. A struct copied beforehand would keep
// the old data pointer and format.
void ImageFormat(Image *image, int newFormat);
void ImageFlipVertical(Image *image);
void ImageFlipHorizontal(Image *image);
void ImageDraw(Image *dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint);
void ImageDrawPixel(Image *dst, int posX, int posY, Color color);
void ImageDrawRectangle(Image *dst, int posX, int posY, int width, int height, Color color);
// Returns a new array of width * height colours, row by row, with pixel (x, y) at y * width + x.
// Free it with UnloadImageColors.
Color *LoadImageColors(Image image);
void UnloadImageColors(Color *colors);
Color GetImageColor(Image image, int x, int y);

// Textures
Texture2D LoadTexture(const char *fileName);
// The pixels are uploaded to the GPU, so the image stays the caller's to unload and may go as soon
// as this returns.
Texture2D LoadTextureFromImage(Image image);
RenderTexture2D LoadRenderTexture(int width, int height);
void UnloadTexture(Texture2D texture);
void UnloadRenderTexture(RenderTexture2D target);
// No length is passed, so pixels must hold a full picture in the texture's own size and format.
void UpdateTexture(Texture2D texture, const void *pixels);
void UpdateTextureRec(Texture2D texture, Rectangle rec, const void *pixels);
void SetTextureFilter(Texture2D texture, int filter);
void SetTextureWrap(Texture2D texture, int wrap);
void DrawTexture(Texture2D texture, int posX, int posY, Color tint);
void DrawTextureV(Texture2D texture, Vector2 position, Color tint);
void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint);
void DrawTextureRec(Texture2D texture, Rectangle source, Vector2 position, Color tint);
// origin is measured from the top-left of dest and is both the point placed at dest.x, dest.y and
// the pivot of the rotation. With dest (100, 100, 32, 32) and origin (16, 16), the unrotated
// picture covers 84 to 116 on both axes. A negative source width or height mirrors the picture.
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint);

// Colours
Color Fade(Color color, float alpha);
// Packs the channels as 0xRRGGBBAA into a signed int, so a red of 128 or more gives a negative
// number: WHITE is -1. Convert to unsigned before comparing or shifting.
int ColorToInt(Color color);
Vector3 ColorToHSV(Color color);
Color ColorFromHSV(float hue, float saturation, float value);
// Replaces the alpha rather than scaling it: 0.5 gives 127 even for a colour that was already half
// transparent.
Color ColorAlpha(Color color, float alpha);
// Reads 0xRRGGBBAA: 0xFF6DC2FF gives (255, 109, 194, 255), which is PINK. With the alpha byte left
// out, the channels would shift by one place.
Color GetColor(unsigned int hexValue);

// Fonts and text
Font GetFontDefault(void);
Font LoadFont(const char *fileName);
// key is the colour that separates glyphs in the image. Glyphs get consecutive code points from
// firstChar: starting at 32, the glyph at index 33 is 65, 'A'.
Font LoadFontFromImage(Image image, Color key, int firstChar);
void UnloadFont(Font font);
void DrawText(const char *text, int posX, int posY, int fontSize, Color color);
void DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint);
int MeasureText(const char *text, int fontSize);
Vector2 MeasureTextEx(Font font, const char *text, float fontSize, float spacing);
int GetGlyphIndex(Font font, int codepoint);
// The result lives in an internal buffer that later calls reuse. Don't free it, and copy the text
// if it must outlast the next few calls.
const char *TextFormat(const char *text, ...);

// Audio
void InitAudioDevice(void);
void CloseAudioDevice(void);
bool IsAudioDeviceReady(void);
Wave LoadWave(const char *fileName);
Wave LoadWaveFromMemory(const char *fileType, const unsigned char *fileData, int dataSize);
bool IsWaveReady(Wave wave);
Sound LoadSound(const char *fileName);
// Makes the sound's own copy of the samples, so the wave can be unloaded afterwards.
Sound LoadSoundFromWave(Wave wave);
bool IsSoundReady(Sound sound);
void UnloadWave(Wave wave);
void UnloadSound(Sound sound);
void PlaySound(Sound sound);
void StopSound(Sound sound);
bool IsSoundPlaying(Sound sound);
void SetSoundVolume(Sound sound, float volume);
// 1.0 is the recorded pitch. Pitch and length change together: 2.0 sounds an octave higher and
// lasts half as long.
void SetSoundPitch(Sound sound, float pitch);

#if defined(__cplusplus)
}
#endif

#endif // RAYLIB_H
