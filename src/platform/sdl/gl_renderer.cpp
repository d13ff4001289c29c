// gl_renderer.cpp — the OpenGL 3.3 core renderer of the sdl backend (the only file that calls gl*).
//
// The core hands over batches of quads whose vertices are already transformed into target
// pixels; each batch becomes one glDrawElements call (two handed over back to back with the
// same state share one), so that a frame of the game is a handful of draw calls. Batches and clears are queued with their vertices copied into one
// staging array, and the queue is issued at once when something must see its result (the
// present, a read-back, a uniform or texture change): the whole frame's vertices then go to
// the GPU in one upload into a freshly orphaned buffer, so the driver never waits for the
// previous frame and pays its per-upload cost once. The index buffer of quads is built once.
//
// The game's screen has the size InitWindow asked for, whatever the window's drawable. It is
// drawn straight into the window's back buffer, through a viewport that places it whole,
// centred and aspect kept, with black bars around (a scissor keeps clears and stray quads off
// the bars): in a plain window that viewport is the whole drawable and the frame costs no
// more than its own drawing; in fullscreen or on a HiDPI display the picture is drawn at the
// larger size, as raylib scales its screen. Only a drawable too small for the game's screen
// keeps an off-screen picture, copied and filtered down at present, because drawing below the
// game's resolution would drop whole rows and columns of pixels (one-pixel lines, the CRT's
// scanlines) that a filtered copy keeps.
//
// Every target is drawn with an orthographic projection in its own pixels, y down. OpenGL
// stores the bottom row first, so a render texture's picture sits bottom-up in its texture,
// as it does in raylib: drawing it plainly shows it upside down.
#include "backend.h"
#include "sdl/sdl_internal.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// ---------------------------------------------------------------- types and globals

enum {
    GL_ATTRIB_POSITION = 0,
    GL_ATTRIB_TEXCOORD = 1,
    GL_ATTRIB_COLOR = 2
};

static const int GL_BUFFER_QUADS = 50000;  // quads staged at most; a fuller frame is issued in parts

struct GlShaderLocations {
    GLuint program;
    GLint mvp;
};

static bool glReady = false;
static int screenWidth = 0, screenHeight = 0;   // the game's screen, pixels
static GLuint screenFbo = 0, screenTexture = 0; // the off-screen picture, for small drawables

// Where the game's screen goes this frame (set at the frame's start, see GlRendererBeginFrame).
struct GlWindowLayout {
    int drawableWidth, drawableHeight;  // the window's drawable, pixels
    int x, y, w, h;                     // the picture's box in it, GL's y (bottom row 0)
    bool offscreen;                     // drawn into screenFbo and scaled down at present
    bool barsPending;                   // the bars around the box are still to be cleared
};
static GlWindowLayout layout = { 0, 0, 0, 0, 0, 0, false, false };
static GLuint keptFbo = 0, keptTexture = 0;     // the copy of the presented picture, for tests
static bool keptValid = false;                  // a present has filled the copy
static GLuint whiteTexture = 0;                 // stands in for a texture id of 0
static GLuint defaultVertexShader = 0;          // paired with game fragment shaders
static GLuint defaultProgram = 0;
static GLuint colourProgram = 0;                // the default program for the one white texel
// A program drawn in place of the default one, with nothing left out or joined, while set
// (GlRendererStandInForDefaultProgram): the benchmarks' reference. 0 in the game.
static GLuint standInProgram = 0;
// Told of each target work is queued for, and of the present (GlRendererObserveTargets).
static void (*targetObserver)(unsigned int targetId) = nullptr;
static GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;

// Queued work, issued in order by FlushCommands.
enum GlCommandKind { GL_COMMAND_DRAW, GL_COMMAND_CLEAR };

struct GlCommand {
    GlCommandKind kind;
    GLuint targetId;          // 0: the game's screen
    int width, height;        // the target's size
    GLuint program, texture;
    int blendMode;
    int firstQuad, quadCount; // in the staging array
    Color clearColor;
};

static const int GL_MAX_COMMANDS = 8192;
static GlCommand commands[GL_MAX_COMMANDS];
static int commandCount = 0;
// The first command of the core's current run (see BackendEndRun): commands from here on are
// drawn with the uniform values set after them, as a raylib batch is drawn at its flush.
static int runStart = 0;
static BackendVertex *stagingVertices = nullptr;  // GL_BUFFER_QUADS quads
static int stagingQuads = 0;
static double flushSeconds = 0.0;  // time inside GL issuing queued work since the frame began

// What is bound now, so that a batch changes only what differs from the previous one.
static const GLuint GL_NO_FBO = 0xFFFFFFFFu;   // forces the next bind
static GLuint boundProgram = 0, boundTexture = 0, boundFbo = GL_NO_FBO;
static int boundBlend = -1;
static int viewportX = 0, viewportY = 0, viewportWidth = -1, viewportHeight = -1;
static bool scissorOn = false;
static int scissorBox[4] = { -1, -1, -1, -1 };

// Uniform location of mvp per program; programs are few (default, CRT, mosaic, a test or two).
static const int GL_MAX_PROGRAMS = 64;
static GlShaderLocations programLocations[GL_MAX_PROGRAMS];
static int programCount = 0;

static int drawCallsThisFrame = 0;  // glDrawElements calls since the frame began

// A blend mode of the renderer's own, beside raylib's: the source replaces the target's pixel.
static const int GL_BLEND_REPLACE = 1000;

static void FlushCommands(void);
static void FlushCommandsBefore(int end);

static const char *DEFAULT_VERTEX_SHADER =
    "#version 330\n"
    "in vec3 vertexPosition;\n"
    "in vec2 vertexTexCoord;\n"
    "in vec4 vertexColor;\n"
    "uniform mat4 mvp;\n"
    "out vec2 fragTexCoord;\n"
    "out vec4 fragColor;\n"
    "void main()\n"
    "{\n"
    "    fragTexCoord = vertexTexCoord;\n"
    "    fragColor = vertexColor;\n"
    "    gl_Position = mvp*vec4(vertexPosition, 1.0);\n"
    "}\n";

// The fragment shader a program gets when it brings only a vertex shader, as raylib's default.
static const char *DEFAULT_FRAGMENT_SHADER =
    "#version 330\n"
    "in vec2 fragTexCoord;\n"
    "in vec4 fragColor;\n"
    "uniform sampler2D texture0;\n"
    "uniform vec4 colDiffuse;\n"
    "out vec4 finalColor;\n"
    "void main()\n"
    "{\n"
    "    finalColor = texture(texture0, fragTexCoord)*colDiffuse*fragColor;\n"
    "}\n";

// The default program itself, which draws nearly every pixel of a frame, takes colDiffuse into
// the vertex colour instead: one multiply per vertex rather than per pixel. colDiffuse is white
// whenever it draws (LinkProgram sets it, and the game sets uniforms only on its own shaders),
// and a colour times 1.0 is the same colour, so the picture is exactly the same. Its outputs
// are interpolated without perspective correction: every vertex of a 2D frame has w = 1, so
// the correction only costs a division per pixel (on Mesa's software rasteriser every page of
// the game and the benchmark scenes come out pixel for pixel the same with and without it).
// Game shaders keep the plain vertex shader, whose outputs match their "in" declarations.
static const char *DEFAULT_PROGRAM_VERTEX_SHADER =
    "#version 330\n"
    "in vec3 vertexPosition;\n"
    "in vec2 vertexTexCoord;\n"
    "in vec4 vertexColor;\n"
    "uniform mat4 mvp;\n"
    "uniform vec4 colDiffuse;\n"
    "noperspective out vec2 fragTexCoord;\n"
    "noperspective out vec4 fragColor;\n"
    "void main()\n"
    "{\n"
    "    fragTexCoord = vertexTexCoord;\n"
    "    fragColor = vertexColor*colDiffuse;\n"
    "    gl_Position = mvp*vec4(vertexPosition, 1.0);\n"
    "}\n";

static const char *DEFAULT_PROGRAM_FRAGMENT_SHADER =
    "#version 330\n"
    "noperspective in vec2 fragTexCoord;\n"
    "noperspective in vec4 fragColor;\n"
    "uniform sampler2D texture0;\n"
    "out vec4 finalColor;\n"
    "void main()\n"
    "{\n"
    "    finalColor = texture(texture0, fragTexCoord)*fragColor;\n"
    "}\n";

// The default program for quads of the one white texel, whose sample is exactly 1.0 in every
// channel: the colour alone is the same result without a texture fetch per pixel.
static const char *COLOUR_PROGRAM_FRAGMENT_SHADER =
    "#version 330\n"
    "noperspective in vec4 fragColor;\n"
    "out vec4 finalColor;\n"
    "void main()\n"
    "{\n"
    "    finalColor = fragColor;\n"
    "}\n";

// ---------------------------------------------------------------- state helpers

static void BindProgram(GLuint program)
{
    if (program != boundProgram) {
        glUseProgram(program);
        boundProgram = program;
    }
}

static void BindTexture(GLuint texture)
{
    if (texture != boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
}

// ---------------------------------------------------------------- targets and the window

static bool BoxFillsDrawable(void)
{
    return layout.w == layout.drawableWidth && layout.h == layout.drawableHeight;
}

static void SetScissor(bool on, int x, int y, int w, int h)
{
    if (on && (x != scissorBox[0] || y != scissorBox[1] || w != scissorBox[2] || h != scissorBox[3])) {
        glScissor(x, y, w, h);
        scissorBox[0] = x;
        scissorBox[1] = y;
        scissorBox[2] = w;
        scissorBox[3] = h;
    }
    if (on != scissorOn) {
        if (on) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        scissorOn = on;
    }
}

// Black, opaque bars on the drawable outside the box, cleared once a frame before the window is
// first drawn on. Only the bars: inside the box the window keeps what it held, as a plain window
// does (the game's copy of its scene covers the box anyway).
static void ClearBars(void)
{
    const GlWindowLayout &l = layout;
    const int bars[4][4] = {
        { 0, 0, l.x, l.drawableHeight },                                      // left
        { l.x + l.w, 0, l.drawableWidth - l.x - l.w, l.drawableHeight },       // right
        { 0, 0, l.drawableWidth, l.y },                                       // bottom
        { 0, l.y + l.h, l.drawableWidth, l.drawableHeight - l.y - l.h },       // top
    };
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const auto &bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        SetScissor(true, bar[0], bar[1], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    layout.barsPending = false;
}

// The framebuffer of a target, and the scissor that goes with it: target 0 is the window
// (or, for a small drawable, the off-screen picture); in a letterboxed window the scissor
// keeps everything inside the box.
static void BindFramebuffer(GLuint targetId)
{
    bool window = targetId == 0 && !layout.offscreen;
    GLuint fbo = targetId ? targetId : (layout.offscreen ? screenFbo : 0);
    if (fbo != boundFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        boundFbo = fbo;
    }
    if (window && layout.barsPending) ClearBars();
    SetScissor(window && !BoxFillsDrawable(), layout.x, layout.y, layout.w, layout.h);
}

static void BindViewport(int x, int y, int width, int height)
{
    if (x != viewportX || y != viewportY || width != viewportWidth || height != viewportHeight) {
        glViewport(x, y, width, height);
        viewportX = x;
        viewportY = y;
        viewportWidth = width;
        viewportHeight = height;
    }
}

// Every target's projection covers its own pixels; the window's viewport is the box, so the
// game's screen is scaled into it.
static void BindTarget(GLuint targetId, int width, int height)
{
    BindFramebuffer(targetId);
    if (targetId == 0 && !layout.offscreen) BindViewport(layout.x, layout.y, layout.w, layout.h);
    else BindViewport(0, 0, width, height);
}

// Forgets what is bound where the present or a read-back changed it behind the helpers' back.
static void ForgetBoundTarget(void)
{
    boundFbo = GL_NO_FBO;
    viewportWidth = viewportHeight = -1;
}

// One blend function for colour and alpha, so alpha stored in a render texture blends too.
static void BindBlend(int mode)
{
    if (mode == boundBlend) return;
    boundBlend = mode;
    GLenum equation = GL_FUNC_ADD;
    GLenum src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode) {
    case BLEND_ADDITIVE:          src = GL_SRC_ALPHA; dst = GL_ONE; break;
    case BLEND_MULTIPLIED:        src = GL_DST_COLOR; dst = GL_ONE_MINUS_SRC_ALPHA; break;
    case BLEND_ADD_COLORS:        src = GL_ONE; dst = GL_ONE; break;
    case BLEND_SUBTRACT_COLORS:   src = GL_ONE; dst = GL_ONE; equation = GL_FUNC_SUBTRACT; break;
    case BLEND_ALPHA_PREMULTIPLY: src = GL_ONE; dst = GL_ONE_MINUS_SRC_ALPHA; break;
    case GL_BLEND_REPLACE:        src = GL_ONE; dst = GL_ZERO; break;
    default: break;  // BLEND_ALPHA and the custom modes the game never sets
    }
    glBlendEquation(equation);
    glBlendFunc(src, dst);
}

static GlShaderLocations *FindProgram(GLuint program)
{
    for (int i = 0; i < programCount; i++) {
        if (programLocations[i].program == program) return &programLocations[i];
    }
    return nullptr;
}

// ---------------------------------------------------------------- shaders

static GLuint CompileShader(GLenum kind, const char *code)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        printf("WARNING: SHADER: [ID %u] Failed to compile %s shader:\n%s\n", shader,
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Links a program with raylib's attribute names at fixed locations and sets the uniforms the
// renderer owns: texture0 on unit 0 and colDiffuse white.
static GLuint LinkProgram(GLuint vertexShader, GLuint fragmentShader)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindAttribLocation(program, GL_ATTRIB_POSITION, "vertexPosition");
    glBindAttribLocation(program, GL_ATTRIB_TEXCOORD, "vertexTexCoord");
    glBindAttribLocation(program, GL_ATTRIB_COLOR, "vertexColor");
    glLinkProgram(program);
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        printf("WARNING: SHADER: [ID %u] Failed to link shader program:\n%s\n", program, log);
        glDeleteProgram(program);
        return 0;
    }
    if (programCount == GL_MAX_PROGRAMS) {
        printf("WARNING: SHADER: [ID %u] Too many shader programs\n", program);
        glDeleteProgram(program);
        return 0;
    }
    programLocations[programCount].program = program;
    programLocations[programCount].mvp = glGetUniformLocation(program, "mvp");
    programCount++;
    BindProgram(program);
    GLint sampler = glGetUniformLocation(program, "texture0");
    if (sampler >= 0) glUniform1i(sampler, 0);
    GLint diffuse = glGetUniformLocation(program, "colDiffuse");
    if (diffuse >= 0) glUniform4f(diffuse, 1.0f, 1.0f, 1.0f, 1.0f);
    return program;
}

// Either code may be null: the default vertex or fragment shader takes its place.
unsigned int BackendLoadShader(const char *vsCode, const char *fsCode)
{
    if (!glReady) return 0;
    GLuint vs = vsCode ? CompileShader(GL_VERTEX_SHADER, vsCode) : defaultVertexShader;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fsCode ? fsCode : DEFAULT_FRAGMENT_SHADER);
    GLuint program = (vs && fs) ? LinkProgram(vs, fs) : 0;
    if (vs && vs != defaultVertexShader) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

unsigned int BackendDefaultShader(void)
{
    return defaultProgram;
}

void BackendUnloadShader(unsigned int shaderId)
{
    if (!glReady || shaderId == 0 || shaderId == defaultProgram || shaderId == colourProgram) return;
    FlushCommands();
    GlShaderLocations *entry = FindProgram(shaderId);
    if (!entry) return;
    *entry = programLocations[--programCount];
    if (boundProgram == shaderId) BindProgram(defaultProgram);
    glDeleteProgram(shaderId);
}

int BackendGetUniformLocation(unsigned int shaderId, const char *name)
{
    if (!glReady || shaderId == 0) return -1;
    return glGetUniformLocation(shaderId, name);
}

// Uniforms are program state: quads already batched with this shader are drawn later, so they
// see the value set last, as in raylib.
void BackendSetUniform(unsigned int shaderId, int loc, const void *value, int uniformType, int count)
{
    if (!glReady || shaderId == 0 || loc < 0 || !value) return;
    FlushCommandsBefore(runStart);   // earlier runs keep the value they were drawn with
    BindProgram(shaderId);
    const GLfloat *f = (const GLfloat *)value;
    const GLint *i = (const GLint *)value;
    switch (uniformType) {
    case SHADER_UNIFORM_FLOAT: glUniform1fv(loc, count, f); break;
    case SHADER_UNIFORM_VEC2:  glUniform2fv(loc, count, f); break;
    case SHADER_UNIFORM_VEC3:  glUniform3fv(loc, count, f); break;
    case SHADER_UNIFORM_VEC4:  glUniform4fv(loc, count, f); break;
    case SHADER_UNIFORM_INT:   glUniform1iv(loc, count, i); break;
    case SHADER_UNIFORM_IVEC2: glUniform2iv(loc, count, i); break;
    case SHADER_UNIFORM_IVEC3: glUniform3iv(loc, count, i); break;
    case SHADER_UNIFORM_IVEC4: glUniform4iv(loc, count, i); break;
    case SHADER_UNIFORM_SAMPLER2D: glUniform1iv(loc, count, i); break;
    default: printf("WARNING: SHADER: Failed to set uniform value, data type not recognized\n");
    }
}

// ---------------------------------------------------------------- textures

static void SetTextureParameters(GLenum wrap)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Point sampling and repeat, the defaults of a raylib texture.
unsigned int BackendCreateTexture(int w, int h, const void *rgba)
{
    if (!glReady || w <= 0 || h <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    BindTexture(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetTextureParameters(GL_REPEAT);
    GlNoteTexture(texture, w, h, rgba);
    return texture;
}

void BackendUpdateTexture(unsigned int id, int w, int h, const void *rgba)
{
    if (!glReady || id == 0 || !rgba) return;
    FlushCommands();
    BindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GlNoteTexture(id, w, h, rgba);
}

void BackendDeleteTexture(unsigned int id)
{
    if (!glReady || id == 0 || id == whiteTexture || id == screenTexture || id == keptTexture) return;
    FlushCommands();
    if (boundTexture == id) boundTexture = 0;
    GlForgetTexture(id);
    GLuint texture = id;
    glDeleteTextures(1, &texture);
}

void BackendSetTextureWrap(unsigned int id, int wrap)
{
    if (!glReady || id == 0) return;
    FlushCommands();
    GLenum mode = GL_REPEAT;
    switch (wrap) {
    case TEXTURE_WRAP_CLAMP:         mode = GL_CLAMP_TO_EDGE; break;
    case TEXTURE_WRAP_MIRROR_REPEAT: mode = GL_MIRRORED_REPEAT; break;
    case TEXTURE_WRAP_MIRROR_CLAMP:
        // Core only from GL 4.4; without the extension the nearest thing is a plain clamp.
        mode = epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge")
                   ? GL_MIRROR_CLAMP_TO_EDGE : GL_CLAMP_TO_EDGE;
        break;
    default: break;
    }
    BindTexture(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

// Point sampling unless the game asks for smoothing; mipmaps are never built, so trilinear
// and anisotropic filtering fall back to bilinear.
void BackendSetTextureFilter(unsigned int id, int filter)
{
    if (!glReady || id == 0) return;
    FlushCommands();
    GLenum mode = filter == TEXTURE_FILTER_POINT ? GL_NEAREST : GL_LINEAR;
    BindTexture(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

// The texture's rows as stored, row 0 first: a render texture's picture comes out bottom-up.
bool BackendReadTexture(unsigned int id, int w, int h, void *rgbaOut)
{
    (void)w;
    (void)h;
    if (!glReady || id == 0 || !rgbaOut) return false;
    FlushCommands();
    BindTexture(id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    return glGetError() == GL_NO_ERROR;
}

// ---------------------------------------------------------------- render targets

// A framebuffer with one RGBA8 colour texture, cleared to transparent black.
static GLuint CreateFramebuffer(int w, int h, GLuint *colourTexture)
{
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    BindTexture(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetTextureParameters(GL_REPEAT);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    boundFbo = fbo;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        printf("WARNING: FBO: Framebuffer of %dx%d is not complete\n", w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        boundFbo = 0;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        return 0;
    }
    SetScissor(false, 0, 0, 0, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GlNoteRenderTargetTexture(texture);
    *colourTexture = texture;
    return fbo;
}

unsigned int BackendCreateRenderTarget(int w, int h, unsigned int *colourTextureId)
{
    if (colourTextureId) *colourTextureId = 0;
    if (!glReady || w <= 0 || h <= 0) return 0;
    GLuint texture = 0;
    GLuint fbo = CreateFramebuffer(w, h, &texture);
    if (fbo && colourTextureId) *colourTextureId = texture;
    return fbo;
}

// Deletes the framebuffer and the colour texture attached to it.
void BackendDeleteRenderTarget(unsigned int id)
{
    if (!glReady || id == 0 || id == screenFbo || id == keptFbo) return;
    FlushCommands();
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    GLint texture = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    ForgetBoundTarget();
    GLuint fbo = id;
    glDeleteFramebuffers(1, &fbo);
    if (texture > 0) BackendDeleteTexture((unsigned int)texture);
}

// ---------------------------------------------------------------- drawing

// Orthographic projection of the target's pixels, y down, column-major.
static void SetProjection(const GlShaderLocations *entry, int width, int height)
{
    if (!entry || entry->mvp < 0) return;
    GLfloat m[16] = { 0 };
    m[0] = 2.0f / (float)width;
    m[5] = -2.0f / (float)height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = 1.0f;
    m[15] = 1.0f;
    glUniformMatrix4fv(entry->mvp, 1, GL_FALSE, m);
}

// Points the vertex attributes at the quads that start at firstQuad in the vertex buffer, so
// the fixed index buffer serves every batch.
static void PointAttributes(int firstQuad)
{
    // Offsets into the bound buffer travel as pointers: computed as numbers, since pointer
    // arithmetic on a null pointer is undefined.
    const size_t stride = sizeof(BackendVertex);
    const size_t base = (size_t)firstQuad * 4 * stride;
    glVertexAttribPointer(GL_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          (const void *)(base + offsetof(BackendVertex, x)));
    glVertexAttribPointer(GL_ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          (const void *)(base + offsetof(BackendVertex, u)));
    glVertexAttribPointer(GL_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (const void *)(base + offsetof(BackendVertex, r)));
}

static void IssueDraw(const GlCommand &c)
{
    BindTarget(c.targetId, c.width, c.height);
    BindProgram(c.program);
    SetProjection(FindProgram(c.program), c.width, c.height);
    BindTexture(c.texture);
    BindBlend(c.blendMode);
    PointAttributes(c.firstQuad);
    glDrawElements(GL_TRIANGLES, c.quadCount * 6, GL_UNSIGNED_INT, nullptr);
    drawCallsThisFrame++;
}

// A clear of the window clears its box only (the scissor), as the game's screen is the box.
static void IssueClear(const GlCommand &c)
{
    BindFramebuffer(c.targetId);
    const Color k = c.clearColor;
    glClearColor(k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, k.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Uploads the staged vertices into fresh buffer storage and issues the first end commands in
// order. The rest stay queued with their staged vertices (uploaded again at the next flush).
static void FlushCommandsBefore(int end)
{
    if (end <= 0) return;
    Uint64 start = SDL_GetPerformanceCounter();
    if (stagingQuads > 0) {
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)stagingQuads * 4 * sizeof(BackendVertex),
                        stagingVertices);
    }
    for (int i = 0; i < end; i++) {
        if (commands[i].kind == GL_COMMAND_DRAW) IssueDraw(commands[i]);
        else IssueClear(commands[i]);
    }
    int kept = commandCount - end;
    memmove(commands, commands + end, (size_t)kept * sizeof *commands);
    commandCount = kept;
    runStart = runStart > end ? runStart - end : 0;
    if (kept == 0) stagingQuads = 0;
    flushSeconds += (double)(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
}

static void FlushCommands(void) { FlushCommandsBefore(commandCount); }

// The core passed a point where raylib flushes its batch: what follows is a new run.
void BackendEndRun(void) { runStart = commandCount; }

static GlCommand *QueueCommand(void)
{
    if (commandCount == GL_MAX_COMMANDS) FlushCommands();
    return &commands[commandCount++];
}

void BackendClear(unsigned int targetId, Color color)
{
    if (!glReady) return;
    if (targetObserver) targetObserver(targetId);
    GlCommand *c = QueueCommand();
    c->kind = GL_COMMAND_CLEAR;
    c->targetId = targetId;
    c->clearColor = color;
}

// The state a run of quads is drawn with.
struct GlDrawState {
    GLuint targetId;
    int width, height;
    GLuint program, texture;
    int blendMode;
};

// The last queued draw when quads of state s may be appended to it (same state, same run, its
// quads last in the staging array), else null.
static GlCommand *OpenDraw(const GlDrawState &s)
{
    if (commandCount == 0 || commandCount - 1 < runStart) return nullptr;
    GlCommand *last = &commands[commandCount - 1];
    if (last->kind != GL_COMMAND_DRAW || last->targetId != s.targetId ||
        last->program != s.program || last->texture != s.texture ||
        last->blendMode != s.blendMode || last->firstQuad + last->quadCount != stagingQuads) {
        return nullptr;
    }
    return last;
}

// Stages up to the room left and queues one draw; a run of the same state as the last queued
// draw joins it (the core may hand over one state in two pieces, around a mode begun and ended).
static int StageQuads(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    // Room first: QueueCommand must not flush once these vertices are staged.
    if (stagingQuads == GL_BUFFER_QUADS || commandCount == GL_MAX_COMMANDS) FlushCommands();
    if (quads > GL_BUFFER_QUADS - stagingQuads) quads = GL_BUFFER_QUADS - stagingQuads;
    memcpy(stagingVertices + (size_t)stagingQuads * 4, vertices, (size_t)quads * 4 * sizeof *vertices);
    GlCommand *open = OpenDraw(s);
    if (open) {
        open->quadCount += quads;
    } else {
        GlCommand *c = QueueCommand();
        *c = GlCommand{ GL_COMMAND_DRAW, s.targetId, s.width, s.height, s.program, s.texture,
                        s.blendMode, stagingQuads, quads, Color{ 0, 0, 0, 0 } };
    }
    stagingQuads += quads;
    return quads;
}

static void StageAll(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    while (quads > 0) {
        int staged = StageQuads(s, vertices, quads);
        vertices += staged * 4;
        quads -= staged;
    }
}

// Quads of one texel through the default program: each joins the quad staged just before it
// where that covers the same pixels (a row of sand cells of one colour becomes one quad).
static void StagePlainQuads(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    for (int i = 0; i < quads; i++) {
        const BackendVertex *q = vertices + 4 * i;
        if (OpenDraw(s) && GlJoinPlainQuad(stagingVertices + 4 * (stagingQuads - 1), q)) continue;
        StageQuads(s, q, 1);
    }
}

// Forgets the queued work on targetId back to the last work on another target: what is about
// to be drawn covers all of it. The staged vertices of the dropped draws are the last ones.
static void DropHiddenWork(GLuint targetId)
{
    int keep = commandCount;
    while (keep > 0 && commands[keep - 1].targetId == targetId) keep--;
    for (int i = keep; i < commandCount; i++) {
        if (commands[i].kind != GL_COMMAND_DRAW) continue;
        stagingQuads = commands[i].firstQuad;
        break;
    }
    commandCount = keep;
    if (runStart > keep) runStart = keep;
}

// The last quad of the batch that covers its whole target and leaves nothing beneath it
// showing: an opaque quad through the default program, or a copy of a picture; -1 if none.
static int LastCoveringQuad(const GlDrawState &s, const BackendVertex *vertices, int quads,
                            bool *copy)
{
    if (s.blendMode != BLEND_ALPHA) return -1;
    bool plain = s.program == defaultProgram || s.program == colourProgram;
    for (int i = quads - 1; i >= 0; i--) {
        const BackendVertex *q = vertices + 4 * i;
        if (!GlQuadCoversTarget(q, s.width, s.height)) continue;
        *copy = GlQuadIsPictureCopy(q, s.texture);
        if (*copy || (plain && GlQuadIsOpaque(q, s.texture))) return i;
    }
    return -1;
}

// Stages a batch, leaving out what a covering quad in it hides. A copy of a picture replaces
// the target's pixels, whatever the picture's alpha: the target shows exactly the picture.
static void StageBatch(GlDrawState s, const BackendVertex *vertices, int quads)
{
    bool copy = false;
    int cover = LastCoveringQuad(s, vertices, quads, &copy);
    if (cover >= 0) {
        DropHiddenWork(s.targetId);
        vertices += 4 * cover;
        quads -= cover;
        if (copy) {
            GlDrawState replace = s;
            replace.blendMode = GL_BLEND_REPLACE;
            StageAll(replace, vertices, 1);
            vertices += 4;
            quads--;
        }
    }
    if (s.program != defaultProgram || !GlTextureIsOneTexel(s.texture)) {
        StageAll(s, vertices, quads);
        return;
    }
    if (GlTextureIsWhite(s.texture)) s.program = colourProgram;
    StagePlainQuads(s, vertices, quads);
}

// One batch, one glDrawElements; a batch larger than the buffer (never in the game) is split.
void BackendDrawBatch(const BackendBatch *batch)
{
    if (!glReady || !batch || batch->quadCount <= 0) return;
    GLuint program = batch->shaderId ? batch->shaderId : defaultProgram;
    if (!FindProgram(program)) program = defaultProgram;
    if (targetObserver) targetObserver(batch->targetId);
    GlDrawState s = { batch->targetId, batch->targetId ? batch->targetWidth : screenWidth,
                      batch->targetId ? batch->targetHeight : screenHeight, program,
                      batch->textureId ? batch->textureId : whiteTexture, batch->blendMode };
    if (standInProgram && program == defaultProgram) {
        s.program = standInProgram;
        StageAll(s, batch->vertices, batch->quadCount);
        return;
    }
    StageBatch(s, batch->vertices, batch->quadCount);
}
// ---------------------------------------------------------------- set-up, present, read-back

// Two triangles per quad over the vertices TL, BL, BR, TR.
static void BuildIndexBuffer(void)
{
    const int count = GL_BUFFER_QUADS * 6;
    GLuint *indices = (GLuint *)malloc((size_t)count * sizeof(GLuint));
    for (int q = 0; q < GL_BUFFER_QUADS; q++) {
        GLuint v = (GLuint)q * 4;
        GLuint *i = indices + q * 6;
        i[0] = v; i[1] = v + 1; i[2] = v + 2;
        i[3] = v; i[4] = v + 2; i[5] = v + 3;
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)count * sizeof(GLuint), indices,
                 GL_STATIC_DRAW);
    free(indices);
}

static void BuildVertexArray(void)
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex),
                 nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(GL_ATTRIB_POSITION);
    glEnableVertexAttribArray(GL_ATTRIB_TEXCOORD);
    glEnableVertexAttribArray(GL_ATTRIB_COLOR);
    BuildIndexBuffer();  // recorded in the vertex array
}

// The vertex shader kept for game fragment shaders, and the default program with its own pair.
static bool BuildDefaultShader(void)
{
    defaultVertexShader = CompileShader(GL_VERTEX_SHADER, DEFAULT_VERTEX_SHADER);
    if (!defaultVertexShader) return false;
    GLuint vs = CompileShader(GL_VERTEX_SHADER, DEFAULT_PROGRAM_VERTEX_SHADER);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, DEFAULT_PROGRAM_FRAGMENT_SHADER);
    GLuint colourFs = CompileShader(GL_FRAGMENT_SHADER, COLOUR_PROGRAM_FRAGMENT_SHADER);
    if (vs && fs) defaultProgram = LinkProgram(vs, fs);
    if (vs && colourFs) colourProgram = LinkProgram(vs, colourFs);
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (colourFs) glDeleteShader(colourFs);
    if (!colourProgram) colourProgram = defaultProgram;
    return defaultProgram != 0;
}

bool GlRendererInit(int width, int height)
{
    printf("INFO: GL: Renderer %s, version %s\n", (const char *)glGetString(GL_RENDERER),
           (const char *)glGetString(GL_VERSION));
    screenWidth = width;
    screenHeight = height;
    programCount = 0;
    boundProgram = boundTexture = 0;
    boundBlend = -1;
    scissorOn = false;
    ForgetBoundTarget();
    layout = GlWindowLayout{ width, height, 0, 0, width, height, false, false };
    if (!BuildDefaultShader()) return false;
    BuildVertexArray();
    if (!stagingVertices) {
        stagingVertices = (BackendVertex *)malloc((size_t)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex));
    }
    commandCount = 0;
    runStart = 0;
    stagingQuads = 0;
    const unsigned char white[4] = { 255, 255, 255, 255 };
    glReady = true;
    whiteTexture = BackendCreateTexture(1, 1, white);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    BindBlend(BLEND_ALPHA);
    drawCallsThisFrame = 0;
    return true;
}

void GlRendererShutdown(void)
{
    if (!glReady) return;
    FlushCommands();
    GlRendererKeepWindowPixels(false);
    if (screenFbo) glDeleteFramebuffers(1, &screenFbo);
    if (screenTexture) glDeleteTextures(1, &screenTexture);
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    for (int i = 0; i < programCount; i++) glDeleteProgram(programLocations[i].program);
    glDeleteShader(defaultVertexShader);
    programCount = 0;
    screenFbo = screenTexture = whiteTexture = vertexBuffer = indexBuffer = vertexArray = 0;
    defaultProgram = colourProgram = defaultVertexShader = standInProgram = 0;
    targetObserver = nullptr;
    glReady = false;
}

// Copies the presented picture, the rectangle (x, y, w, h) of fromFbo (bottom-up), into the
// kept copy before the swap; leaves the draw framebuffer bound to the window.
static void KeepPicture(GLuint fromFbo, int x, int y, int w, int h)
{
    SetScissor(false, 0, 0, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo);
    bool exact = (w == screenWidth && h == screenHeight);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    keptValid = true;
}

// The largest rectangle of the screen's aspect that fits the drawable, centred (in GL's y,
// bottom row 0, as the blit and viewport of the earlier present placed it).
static void FitBox(int drawableWidth, int drawableHeight, GlWindowLayout *l)
{
    int w = drawableWidth, h = drawableHeight;
    if ((long long)w * screenHeight > (long long)h * screenWidth) {
        w = (int)((long long)h * screenWidth / screenHeight);
    } else {
        h = (int)((long long)w * screenHeight / screenWidth);
    }
    l->drawableWidth = drawableWidth;
    l->drawableHeight = drawableHeight;
    l->w = w > 0 ? w : 1;
    l->h = h > 0 ? h : 1;
    l->x = (drawableWidth - l->w) / 2;
    l->y = (drawableHeight - l->h) / 2;
}

// Decides, at the start of a frame, how the game's screen reaches this drawable. Called before
// anything of the frame is queued, so every command of a frame sees one layout.
static void LayOutWindow(int drawableWidth, int drawableHeight)
{
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        drawableWidth = screenWidth;
        drawableHeight = screenHeight;
    }
    FlushCommands();
    GlWindowLayout l = layout;
    FitBox(drawableWidth, drawableHeight, &l);
    l.offscreen = l.w < screenWidth;
    if (l.offscreen && !screenFbo) {
        screenFbo = CreateFramebuffer(screenWidth, screenHeight, &screenTexture);
        ForgetBoundTarget();
        if (!screenFbo) l.offscreen = false;  // drawn small rather than not at all
    }
    l.barsPending = !l.offscreen && !(l.w == drawableWidth && l.h == drawableHeight);
    layout = l;
}

// The small-drawable case: the off-screen picture, filtered down into the box on black.
static void PresentOffscreen(void)
{
    SetScissor(false, 0, 0, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, layout.x, layout.y, layout.x + layout.w,
                      layout.y + layout.h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (keptFbo) KeepPicture(screenFbo, 0, 0, screenWidth, screenHeight);
}

// Everything of the frame is already in the window's back buffer, except for a small drawable.
// The picture's alpha (often below 255 where translucent layers were blended into the scene)
// stays as drawn: SDL shows a GL window opaque whatever its alpha (see OpenWindow in
// sdl_window.cpp).
void GlRendererPresent(void)
{
    if (!glReady) return;
    if (targetObserver) targetObserver(GL_PRESENT_TARGET);
    FlushCommands();
    if (layout.offscreen) {
        PresentOffscreen();
    } else {
        BindFramebuffer(0);  // clears the bars of a frame that never drew on the window
        if (keptFbo) KeepPicture(0, layout.x, layout.y, layout.w, layout.h);
    }
    ForgetBoundTarget();
}

void GlRendererKeepWindowPixels(bool keep)
{
    if (!glReady || keep == (keptFbo != 0)) return;
    FlushCommands();
    keptValid = false;
    if (keep) {
        keptFbo = CreateFramebuffer(screenWidth, screenHeight, &keptTexture);
        ForgetBoundTarget();
        return;
    }
    glDeleteFramebuffers(1, &keptFbo);
    glDeleteTextures(1, &keptTexture);
    keptFbo = keptTexture = 0;
}

// glReadPixels gives the bottom row first; the caller wants the top row first.
bool GlRendererReadScreen(void *rgbaOut)
{
    // No flush: what the current frame has queued is not part of the presented picture.
    if (!glReady || !rgbaOut) return false;
    if (!keptValid) {
        printf("WARNING: DISPLAY: No copy of the window's picture was kept (HookKeepWindowPixels)\n");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo);
    ForgetBoundTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    const size_t rowBytes = (size_t)screenWidth * 4;
    unsigned char *rows = (unsigned char *)rgbaOut;
    unsigned char *swap = (unsigned char *)malloc(rowBytes);
    for (int top = 0, bottom = screenHeight - 1; top < bottom; top++, bottom--) {
        memcpy(swap, rows + top * rowBytes, rowBytes);
        memcpy(rows + top * rowBytes, rows + bottom * rowBytes, rowBytes);
        memcpy(rows + bottom * rowBytes, swap, rowBytes);
    }
    free(swap);
    return true;
}

void GlRendererBeginFrame(int drawableWidth, int drawableHeight)
{
    LayOutWindow(drawableWidth, drawableHeight);
    drawCallsThisFrame = 0;
    flushSeconds = 0.0;
}

void GlRendererFlush(void)
{
    if (glReady) FlushCommands();
}

double GlRendererFlushSeconds(void)
{
    return flushSeconds;
}

void GlRendererObserveTargets(void (*observer)(unsigned int targetId))
{
    targetObserver = observer;
}

void GlRendererStandInForDefaultProgram(unsigned int program)
{
    if (!glReady) return;
    FlushCommands();
    standInProgram = FindProgram(program) ? program : 0;
}

// Whatever GL state the caller changed, the next draw binds its own again.
void GlRendererForgetBoundState(void)
{
    if (!glReady) return;
    FlushCommands();
    boundProgram = boundTexture = 0;
    boundBlend = -1;
    ForgetBoundTarget();
    glDisable(GL_SCISSOR_TEST);
    scissorOn = false;
    glEnable(GL_BLEND);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
}

int BackendGpuDrawCallsLastFrame(void)
{
    return drawCallsThisFrame;
}

// The GL implementation's largest texture side; 0 before a context exists (no window yet).
int BackendMaxTextureSize(void)
{
    if (SDL_GL_GetCurrentContext() == NULL) return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? (int)size : 0;
}
