// The GLSL 330 to GLSL ES 3.00 rewrite that the browser build compiles every shader through.
#include "glsl_es.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace {

// Checks the shader rewrite by comparing whole output texts, so a stray space or line break fails
// too. This helper passes code to the translator, copies the result into a string and frees the
// buffer; the table test and the shader file test both go through it and compare with the shared
// header text. The null test calls the translator directly, because here a null result becomes
// ordinary text.
std::string Translate(const char *code)
{
    char *out = TranslateGlslToEs(code);
    // Building a std::string from a null pointer is undefined, so null becomes a marker that
    // matches no expected text.
    std::string text = out ? out : "<null>";
    free(out);
    return text;
}

const std::string ES = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

struct Case {
    const char *name;
    const char *glsl;
    std::string es;
};

TEST(GlslEs, RewritesVersionPrecisionAndInterpolation)
{
    // The version line goes together with its line ending, \r\n included, and any blank space
    // before it. Spaces after a dropped noperspective go too, so "noperspective  in vec4 b;"
    // becomes "in vec4 b;".
    const Case cases[] = {
        { "version line replaced", "#version 330\nin vec2 uv;\n", ES + "in vec2 uv;\n" },
        { "core profile line", "#version 330 core\r\nout vec4 c;", ES + "out vec4 c;" },
        { "blank lines before the version", "\n  #version 330\nx;", ES + "x;" },
        { "no version line: header put first", "in vec2 uv;", ES + "in vec2 uv;" },
        { "noperspective out and in dropped", "#version 330\nnoperspective out vec2 a;\nnoperspective  in vec4 b;\n",
          ES + "out vec2 a;\nin vec4 b;\n" },
        { "a name that contains the word is kept", "#version 330\nfloat noperspectiveX; float my_noperspective;",
          ES + "float noperspectiveX; float my_noperspective;" },
        { "the word at the very end", "#version 330\nnoperspective", ES },
        { "version only", "#version 330", ES },
    };
    for (const Case &c : cases) EXPECT_EQ(Translate(c.glsl), c.es) << c.name;
}

// Every shader the game ships compiles on the web only through this rewrite: each must come out
// with the ES header and without a desktop-only word.
TEST(GlslEs, GameShadersLoseEveryDesktopWord)
{
    for (const char *name : { "crt_330.fs", "mosaic_330.fs", "scroll_xy_330.fs", "wave_330.fs" }) {
        std::string path = std::string(BRISKVANE_SOURCE_DIR) + "/assets/shaders/" + name;
        std::ifstream file(path);
        ASSERT_TRUE(file.good()) << name;
        std::stringstream code;
        code << file.rdbuf();
        std::string es = Translate(code.str().c_str());
        // rfind with position 0 matches only at the start, so the header must come first.
        EXPECT_EQ(es.rfind(ES, 0), 0u) << name;
        EXPECT_EQ(es.find("#version 330"), std::string::npos) << name;
        EXPECT_EQ(es.find("noperspective"), std::string::npos) << name;
    }
}

TEST(GlslEs, NullCodeGivesNull)
{
    EXPECT_EQ(TranslateGlslToEs(nullptr), nullptr);
}

} // namespace
