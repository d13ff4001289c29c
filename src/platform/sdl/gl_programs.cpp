// gl_programs.cpp — the renderer's shader programs: the default ones, compiling and linking the
// game's, their uniforms.
//
// Every shader's source goes through CompileShader, the one place GLSL reaches the driver.
// Programs are linked with raylib's attribute names at fixed locations, so one vertex layout
// serves them all; the renderer keeps each program's mvp location, set per draw to the
// target's projection (gl_queue.cpp).
#include "sdl/gl_internal.h"

#include <stdio.h>

// ---------------------------------------------------------------- globals

// Uniform location of mvp per program; programs are few (default, CRT, mosaic, a test or two).
static const int GL_MAX_PROGRAMS = 64;
static GlShaderLocations programLocations[GL_MAX_PROGRAMS];
static int programCount = 0;
static GLuint defaultVertexShader = 0;   // paired with game fragment shaders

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

// ---------------------------------------------------------------- compiling and linking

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
    GlBindProgram(program);
    GLint sampler = glGetUniformLocation(program, "texture0");
    if (sampler >= 0) glUniform1i(sampler, 0);
    GLint diffuse = glGetUniformLocation(program, "colDiffuse");
    if (diffuse >= 0) glUniform4f(diffuse, 1.0f, 1.0f, 1.0f, 1.0f);
    return program;
}

// ---------------------------------------------------------------- the renderer's programs

void GlBindProgram(GLuint program)
{
    if (program != GlBound.program) {
        glUseProgram(program);
        GlBound.program = program;
    }
}

GlShaderLocations *GlFindProgram(GLuint program)
{
    for (int i = 0; i < programCount; i++) {
        if (programLocations[i].program == program) return &programLocations[i];
    }
    return nullptr;
}

// The vertex shader kept for game fragment shaders, and the default program with its own pair.
bool GlBuildDefaultPrograms(void)
{
    programCount = 0;
    defaultVertexShader = CompileShader(GL_VERTEX_SHADER, DEFAULT_VERTEX_SHADER);
    if (!defaultVertexShader) return false;
    GLuint vs = CompileShader(GL_VERTEX_SHADER, DEFAULT_PROGRAM_VERTEX_SHADER);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, DEFAULT_PROGRAM_FRAGMENT_SHADER);
    GLuint colourFs = CompileShader(GL_FRAGMENT_SHADER, COLOUR_PROGRAM_FRAGMENT_SHADER);
    GLuint defaultProgram = 0, colourProgram = 0;
    if (vs && fs) defaultProgram = LinkProgram(vs, fs);
    if (vs && colourFs) colourProgram = LinkProgram(vs, colourFs);
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (colourFs) glDeleteShader(colourFs);
    GlRenderer.defaultProgram = defaultProgram;
    GlRenderer.colourProgram = colourProgram ? colourProgram : defaultProgram;
    return defaultProgram != 0;
}

void GlDeletePrograms(void)
{
    for (int i = 0; i < programCount; i++) glDeleteProgram(programLocations[i].program);
    glDeleteShader(defaultVertexShader);
    programCount = 0;
    GlRenderer.defaultProgram = GlRenderer.colourProgram = defaultVertexShader = 0;
}

// ---------------------------------------------------------------- the game's programs

// Either code may be null: the default vertex or fragment shader takes its place.
unsigned int BackendLoadShader(const char *vsCode, const char *fsCode)
{
    if (!GlRenderer.ready) return 0;
    GLuint vs = vsCode ? CompileShader(GL_VERTEX_SHADER, vsCode) : defaultVertexShader;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fsCode ? fsCode : DEFAULT_FRAGMENT_SHADER);
    GLuint program = (vs && fs) ? LinkProgram(vs, fs) : 0;
    if (vs && vs != defaultVertexShader) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

unsigned int BackendDefaultShader(void)
{
    return GlRenderer.defaultProgram;
}

void BackendUnloadShader(unsigned int shaderId)
{
    if (!GlRenderer.ready || shaderId == 0) return;
    if (shaderId == GlRenderer.defaultProgram || shaderId == GlRenderer.colourProgram) return;
    GlFlushCommands();
    GlShaderLocations *entry = GlFindProgram(shaderId);
    if (!entry) return;
    *entry = programLocations[--programCount];
    if (GlBound.program == shaderId) GlBindProgram(GlRenderer.defaultProgram);
    glDeleteProgram(shaderId);
}

int BackendGetUniformLocation(unsigned int shaderId, const char *name)
{
    if (!GlRenderer.ready || shaderId == 0) return -1;
    return glGetUniformLocation(shaderId, name);
}

// Uniforms are program state: quads already batched with this shader are drawn later, so they
// see the value set last, as in raylib.
void BackendSetUniform(unsigned int shaderId, int loc, const void *value, int uniformType, int count)
{
    if (!GlRenderer.ready || shaderId == 0 || loc < 0 || !value) return;
    GlFlushEarlierRuns();   // earlier runs keep the value they were drawn with
    GlBindProgram(shaderId);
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
