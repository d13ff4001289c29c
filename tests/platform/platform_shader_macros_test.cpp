// The bound on a shader's size once its macros expand: the game's shaders and ordinary macros
// stay near their own size, every way of doubling a macro is refused, and a macro that reaches
// itself is answered at once.
#include "platform_hooks.h"

#include "files/file_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// count macros, each using the one before twice.
std::string DoublingChain(int count)
{
    std::string code = "#version 330\n#define M0 x\n";
    for (int i = 1; i < count; i++) {
        code += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" + std::to_string(i - 1) + "\n";
    }
    return code + "void main() { float y = M" + std::to_string(count - 1) + "; }\n";
}

std::string ReadAsset(const char *name)
{
    std::ifstream in(std::string(BRISKVANE_SOURCE_DIR) + "/assets/shaders/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShaderMacros, BoundPerSource)
{
    std::string nested = "#define D(x) x x\nD(";
    for (int i = 0; i < 40; i++) nested += "D(";
    nested += "a" + std::string(41, ')') + "\n";
    struct Case {
        const char *name;
        std::string code;
        long long low, high;   // the bound lies in [low, high]
    };
    const long long LIMIT = SHADER_FILE_MAX_BYTES;
    const Case cases[] = {
        { "no macros", "void main() {}\n", 15, 15 },
        { "object macro used twice", "#define A xx\nA A\n", 6, 6 },                // "xx xx\n"
        { "function macro, argument twice", "#define TWO(x) x x\nTWO(abc)\n", 8, 8 },   // "abc abc\n"
        { "function name without a call", "#define F(x) x x x\nF;\n", 3, 3 },
        { "square of a sum", "#define SQR(x) ((x)*(x))\nfloat a = SQR(b + c) + SQR(1.0e5);\n", 20, 60 },
        { "short doubling chain", DoublingChain(8), 100, 1000 },
        { "doubling chain", DoublingChain(40), LIMIT + 1, 1ll << 62 },
        { "doubling chain, never used", DoublingChain(40).substr(0, DoublingChain(40).rfind("void")), LIMIT + 1, 1ll << 62 },
        { "doubling function macros", "#define A(x) x x\n#define B(x) A(A(x))\n#define C(x) B(B(x))\n"
                                      "#define D(x) C(C(x))\n#define E(x) D(D(x))\n#define F(x) E(E(x))\nF(abc)\n",
          LIMIT + 1, 1ll << 62 },
        { "nested calls of a doubling macro", nested, LIMIT + 1, 1ll << 62 },
        { "continued lines", "#define A xx \\\n xx\nA A\n", 6, 20 },
        { "self reference", "#define foo foo + 1\nfoo\n", LIMIT + 1, 1ll << 62 },
        { "cycle", "#define A B B\n#define B A A\nA\n", LIMIT + 1, 1ll << 62 },
    };
    for (const Case &c : cases) {
        long long bound = ShaderExpansionBound(c.code.c_str());
        EXPECT_GE(bound, c.low) << c.name;
        EXPECT_LE(bound, c.high) << c.name;
    }
}

TEST(ShaderMacros, TheGamesShadersPass)
{
    for (const char *name : { "crt_330.fs", "mosaic_330.fs", "scroll_xy_330.fs", "wave_330.fs" }) {
        std::string code = ReadAsset(name);
        ASSERT_FALSE(code.empty()) << name;
        EXPECT_EQ(ShaderExpansionBound(code.c_str()), (long long)code.size()) << name;
    }
}

// A shader refused by the bound loads as the default shader, and one just under it as its own.
TEST(ShaderMacros, RefusedCodeLoadsTheDefaultShader)
{
    bool opened = !IsWindowReady();   // the window state is left as found
    if (opened) InitWindow(64, 64, "shader macros");
    Shader fallback = LoadShaderFromMemory(nullptr, nullptr);
    std::string body = "\nout vec4 finalColor;\nvoid main() { finalColor = vec4(M0); }\n";
    Shader refused = LoadShaderFromMemory(nullptr, (DoublingChain(40) + body).c_str());
    EXPECT_EQ(refused.id, fallback.id);
    Shader kept = LoadShaderFromMemory(nullptr, ("#version 330\n#define M0 1.0" + body).c_str());
    EXPECT_NE(kept.id, fallback.id);
    UnloadShader(kept);
    if (opened) CloseWindow();
}

}  // namespace
