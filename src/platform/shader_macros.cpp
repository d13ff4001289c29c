// shader_macros.cpp — a bound on how large a shader's source can grow once its macros expand.
//
// A few hundred bytes of #defines, each using the one before twice, expand to gigabytes, and the
// driver's preprocessor tries to hold them all. So before a source reaches the driver its
// expanded size is bounded from above: each macro bottom-up from the macros its body uses, a
// function-like one as a size plus a factor on its argument's size (a parameter used twice
// doubles it), and then the source's own text, so that nested calls count too. The bound
// saturates instead of overflowing. A macro that reaches itself again counts as unbounded: the
// preprocessor would stop there, but no shader of the game needs it, and it must not hang this.

#include "platform_hooks.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const long long SATURATED = 1ll << 50;
const int MAX_DEPTH = 200;   // nesting of macros and calls followed before the bound gives up

// An expansion is at most base + factor x (the largest argument's expansion).
struct MacroSize {
    long long base;
    long long factor;
};

enum { MACRO_NEW, MACRO_BOUNDING, MACRO_BOUNDED };

struct Macro {
    std::string name;
    bool functionLike;
    std::vector<std::string> params;
    std::string body;
    int state;           // MACRO_*
    MacroSize size;      // once MACRO_BOUNDED
};

struct Bounder {
    std::vector<Macro> macros;
    std::unordered_map<std::string, size_t> index;   // a name's place in macros
    std::string text;    // the source without its #define lines
};

long long Add(long long a, long long b) { return a + b >= SATURATED ? SATURATED : a + b; }

long long Multiply(long long a, long long b)
{
    if (a == 0 || b == 0) return 0;
    return a >= SATURATED / b ? SATURATED : a * b;
}

bool IsNameStart(char c) { return isalpha((unsigned char)c) || c == '_'; }
bool IsNameChar(char c) { return isalnum((unsigned char)c) || c == '_'; }

Macro *FindMacro(Bounder *b, const std::string &name)
{
    auto found = b->index.find(name);
    return found == b->index.end() ? nullptr : &b->macros[found->second];
}

// The arguments of a call whose "(" is at p: each [begin, end), and p moved past the ")".
std::vector<std::pair<const char *, const char *>> SplitArguments(const char **p, const char *end)
{
    std::vector<std::pair<const char *, const char *>> arguments;
    const char *start = ++*p;
    int depth = 0;
    for (; *p < end; ++*p) {
        char c = **p;
        if (c == '(') depth++;
        if ((c == ',' || c == ')') && depth == 0) {
            arguments.push_back({ start, *p });
            start = *p + 1;
            if (c == ')') {
                ++*p;
                return arguments;
            }
        }
        if (c == ')') depth--;
    }
    arguments.push_back({ start, end });   // an unclosed call takes the rest
    return arguments;
}

MacroSize BoundMacro(Bounder *b, Macro *m, int depth);

// [p, end) expanded, where the names in params stand for the argument (the factor's unit).
MacroSize BoundText(Bounder *b, const char *p, const char *end, const std::vector<std::string> *params, int depth)
{
    MacroSize size = { 0, 0 };
    if (depth > MAX_DEPTH) return { SATURATED, 0 };
    while (p < end) {
        if (!IsNameStart(*p)) {
            // A number's letters ("1e5") are no name.
            bool number = isdigit((unsigned char)*p);
            do p++, size.base = Add(size.base, 1);
            while (number && p < end && (IsNameChar(*p) || *p == '.'));
            continue;
        }
        const char *start = p;
        while (p < end && IsNameChar(*p)) p++;
        std::string name(start, p);
        bool isParam = params != nullptr && std::find(params->begin(), params->end(), name) != params->end();
        Macro *m = isParam ? nullptr : FindMacro(b, name);
        const char *open = p;
        while (open < end && isspace((unsigned char)*open)) open++;
        if (isParam) {
            size.factor = Add(size.factor, 1);
        } else if (m == nullptr || (m->functionLike && (open >= end || *open != '('))) {
            size.base = Add(size.base, (long long)name.size());
        } else if (!m->functionLike) {
            MacroSize inner = BoundMacro(b, m, depth + 1);
            size.base = Add(size.base, inner.base);
        } else {
            MacroSize inner = BoundMacro(b, m, depth + 1);
            MacroSize largest = { 0, 0 };
            p = open;
            for (auto [from, to] : SplitArguments(&p, end)) {
                MacroSize argument = BoundText(b, from, to, params, depth + 1);
                largest.base = argument.base > largest.base ? argument.base : largest.base;
                largest.factor = argument.factor > largest.factor ? argument.factor : largest.factor;
            }
            size.base = Add(size.base, Add(inner.base, Multiply(inner.factor, largest.base)));
            size.factor = Add(size.factor, Multiply(inner.factor, largest.factor));
        }
    }
    return size;
}

MacroSize BoundMacro(Bounder *b, Macro *m, int depth)
{
    if (m->state == MACRO_BOUNDED) return m->size;
    if (m->state == MACRO_BOUNDING) return { SATURATED, 0 };   // it reaches itself again
    m->state = MACRO_BOUNDING;
    const char *body = m->body.c_str();
    MacroSize size = BoundText(b, body, body + m->body.size(), &m->params, depth);
    m->size = size;
    m->state = MACRO_BOUNDED;
    return size;
}

// "#define NAME body" or "#define NAME(a, b) body" (after "#define "): the macro, or false.
bool ParseDefine(const std::string &rest, Macro *m)
{
    size_t at = 0;
    while (at < rest.size() && isspace((unsigned char)rest[at])) at++;
    if (at >= rest.size() || !IsNameStart(rest[at])) return false;
    size_t start = at;
    while (at < rest.size() && IsNameChar(rest[at])) at++;
    m->name = rest.substr(start, at - start);
    m->functionLike = at < rest.size() && rest[at] == '(';
    if (m->functionLike) {
        size_t close = rest.find(')', at);
        if (close == std::string::npos) return false;
        std::string list = rest.substr(at + 1, close - at - 1);
        for (size_t i = 0; i < list.size();) {
            while (i < list.size() && !IsNameStart(list[i])) i++;
            size_t from = i;
            while (i < list.size() && IsNameChar(list[i])) i++;
            if (i > from) m->params.push_back(list.substr(from, i - from));
        }
        at = close + 1;
    }
    // The whitespace around a body is not part of its expansion.
    size_t first = rest.find_first_not_of(" \t", at);
    size_t last = rest.find_last_not_of(" \t");
    m->body = first == std::string::npos ? "" : rest.substr(first, last + 1 - first);
    m->state = MACRO_NEW;
    return true;
}

// One logical line and its end (none for the last): a #define becomes a macro (a second
// definition of a name adds to the first, which bounds either), anything else is text.
void TakeLine(Bounder *b, const std::string &line, const char *end)
{
    size_t at = line.find_first_not_of(" \t");
    if (at != std::string::npos && line[at] == '#') {
        at = line.find_first_not_of(" \t", at + 1);
        if (at != std::string::npos && line.compare(at, 6, "define") == 0 && at + 6 < line.size() &&
            isspace((unsigned char)line[at + 6])) {
            Macro m;
            if (!ParseDefine(line.substr(at + 6), &m)) return;
            Macro *old = FindMacro(b, m.name);
            if (old == nullptr) {
                b->index[m.name] = b->macros.size();
                b->macros.push_back(m);
                return;
            }
            old->body += " " + m.body;
            old->params.insert(old->params.end(), m.params.begin(), m.params.end());
            old->functionLike = old->functionLike || m.functionLike;
            return;
        }
    }
    b->text += line;
    b->text += end;
}

}  // namespace

long long ShaderExpansionBound(const char *code)
{
    Bounder b;
    std::string line;
    for (const char *p = code; *p != '\0'; p++) {
        if (p[0] == '\\' && p[1] == '\n') {   // a continued line
            p++;
            line += ' ';
        } else if (*p == '\n') {
            TakeLine(&b, line, "\n");
            line.clear();
        } else {
            line += *p;
        }
    }
    TakeLine(&b, line, "");
    // Every macro on its own too: one that is defined but not (yet) used is refused all the same.
    long long bound = BoundText(&b, b.text.c_str(), b.text.c_str() + b.text.size(), nullptr, 0).base;
    for (Macro &m : b.macros) bound = std::max(bound, BoundMacro(&b, &m, 0).base);
    return bound;
}
