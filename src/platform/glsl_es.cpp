// glsl_es.cpp — the game's GLSL 330 shaders rewritten as GLSL ES 3.00 for WebGL 2.
//
// The two languages differ, for what the game's shaders use, in three places: the version line,
// the default precision a fragment shader must declare for floats, and the interpolation
// qualifier noperspective, which ES lacks (the game draws flat 2D quads, so perspective-correct
// and linear interpolation give the same values). Everything else passes through as written.
#include "glsl_es.h"

#include <stdlib.h>
#include <string.h>

static const char ES_HEADER[] = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
static const char NOPERSPECTIVE[] = "noperspective";

// Where the "#version" line ends (after its newline), or 0 when the code opens without one
// (only spaces and blank lines may come first).
static size_t VersionLineEnd(const char *code)
{
    size_t i = strspn(code, " \t\r\n");
    if (strncmp(code + i, "#version", 8) != 0) return 0;
    const char *newline = strchr(code + i, '\n');
    return newline ? (size_t)(newline - code) + 1 : strlen(code);
}

static bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The word noperspective, standing alone, at code[i].
static bool NoperspectiveAt(const char *code, size_t i)
{
    size_t n = sizeof NOPERSPECTIVE - 1;
    return strncmp(code + i, NOPERSPECTIVE, n) == 0 && (i == 0 || !IsNameChar(code[i - 1])) &&
           !IsNameChar(code[i + n]);
}

char *TranslateGlslToEs(const char *code)
{
    if (code == nullptr) return nullptr;
    size_t body = VersionLineEnd(code);
    char *out = (char *)malloc(sizeof ES_HEADER + strlen(code + body));
    if (out == nullptr) return nullptr;
    size_t length = sizeof ES_HEADER - 1;
    memcpy(out, ES_HEADER, length);
    for (size_t i = body; code[i] != '\0'; i++) {
        if (NoperspectiveAt(code, i)) {
            i += sizeof NOPERSPECTIVE - 1;
            while (code[i] == ' ' || code[i] == '\t') i++;
            i--;
            continue;
        }
        out[length++] = code[i];
    }
    out[length] = '\0';
    return out;
}
