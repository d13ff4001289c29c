// options.cpp — the command lines of the game and of its headless replay checker.
//
// Started without arguments the program is the game and nothing else; every option is an
// addition, listed once in the table below so that the parsers, --help and the manual page never
// disagree. The checker (briskvane-replay) takes its options from the same table, each row saying
// which program it belongs to. An argument the table does not know is one line on standard error
// and status 2.

#include "shell/shell.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef BRISKVANE_VERSION
#define BRISKVANE_VERSION "unknown"
#endif

ProgramOptions Options;

// What an option does once it is recognised.
enum {
    OPT_HELP,
    OPT_VERSION,
    OPT_RECORD,
    OPT_REPLAY,
    OPT_PICTURES,
    OPT_SPEED,
    OPT_ASSETS,
    OPT_STATE_AT,
    OPT_QUIET
};

struct OptionInfo {
    const char *name;       // as typed, with its dashes
    const char *argument;   // the name of its value in --help, or nullptr when it takes none
    int code;               // OPT_*
    int programs;           // PROGRAM_* bits: whose command line takes it
    const char *help;       // one line for --help
};

static const int BOTH_PROGRAMS = PROGRAM_GAME | PROGRAM_CHECKER;

static const OptionInfo OptionTable[] = {
    { "--help",    nullptr, OPT_HELP,    BOTH_PROGRAMS, "show this help and exit" },
    { "--version", nullptr, OPT_VERSION, BOTH_PROGRAMS, "show the version and exit" },
    { "--record",  "FILE",  OPT_RECORD,  PROGRAM_GAME, "play as usual and record the whole run into FILE (a new file)" },
    { "--replay",  "FILE",  OPT_REPLAY,  PROGRAM_GAME, "show the run recorded in FILE (Escape held or closing stops it)" },
    { "--pictures-every", "N", OPT_PICTURES, PROGRAM_GAME,
      "with --replay: save every Nth frame as replay_FRAME.png here (never over a file)" },
    { "--speed",   "N",     OPT_SPEED,   PROGRAM_GAME,
      "with --replay: 1, 2 or 4 times the recorded pace, or 0 as fast as the window goes" },
    { "--assets",  "DIR",   OPT_ASSETS,  PROGRAM_CHECKER, "read gfx/, shaders/ and sfx/ from DIR (default: where the game finds them)" },
    { "--state-at", "FRAME", OPT_STATE_AT, PROGRAM_CHECKER, "print the game state as text at that frame" },
    { "--quiet",   nullptr, OPT_QUIET,   PROGRAM_CHECKER, "print nothing but a divergence or a refusal" },
};

static const int OPTION_COUNT = (int)(sizeof OptionTable / sizeof OptionTable[0]);

const char *GameVersion(void) { return BRISKVANE_VERSION; }

static const char *ProgramName(int program) { return program == PROGRAM_GAME ? "briskvane" : "briskvane-replay"; }

static void PrintUsage(FILE *out, int program)
{
    if (program == PROGRAM_CHECKER) {
        fprintf(out,
                "Usage: briskvane-replay [OPTION]... FILE\n"
                "Replays the BRISKVANE run recorded in FILE without a window, as fast as it goes, and\n"
                "checks it against the recorded fingerprints. It writes nothing but its report.\n\n");
        return;
    }
    fprintf(out,
            "Usage: briskvane [OPTION]...\n"
            "BRISKVANE, an arcade game: fly the rocket ship, shoot the coloured enemies and steer\n"
            "their falling sand into the bins of its colour before the piles bury them.\n"
            "Without options the game starts at its title screen.\n"
            "Installed, it keeps the top score and its log in $XDG_DATA_HOME/briskvane\n"
            "(by default ~/.local/share/briskvane); run from a build, in its working folder.\n\n");
}

void PrintHelp(FILE *out, int program)
{
    PrintUsage(out, program);
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionInfo &o = OptionTable[i];
        if ((o.programs & program) == 0) continue;
        char left[64];
        snprintf(left, sizeof left, "%s%s%s", o.name, o.argument ? " " : "",
                 o.argument ? o.argument : "");
        fprintf(out, "  %-20s %s\n", left, o.help);
    }
}

static const OptionInfo *FindOption(const char *arg, int program)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        if ((OptionTable[i].programs & program) != 0 && strcmp(arg, OptionTable[i].name) == 0) return &OptionTable[i];
    }
    return nullptr;
}

// A whole number from low to high, or -1.
static long WholeNumber(const char *text, long low, long high)
{
    char *end = nullptr;
    long value = strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < low || value > high) return -1;
    return value;
}

// A replay speed the window offers: 1, 2, 4, or 0 for as fast as it goes; -1 for anything else.
// Only the four words themselves, so that "02" or " 4" is refused rather than guessed at.
static int ReplaySpeedNamed(const char *text)
{
    static const char *const SPEEDS[] = { "0", "1", "2", "4" };
    for (const char *speed : SPEEDS) {
        if (strcmp(text, speed) == 0) return speed[0] - '0';
    }
    return -1;
}

// Applies one recognised option; an option that ends the program answers its exit status.
static int ApplyOption(const OptionInfo &o, const char *value, int program)
{
    switch (o.code) {
    case OPT_HELP:
        PrintHelp(stdout, program);
        return 0;
    case OPT_VERSION:
        printf("%s %s\n", ProgramName(program), GameVersion());
        return 0;
    case OPT_RECORD:
        Options.recordPath = value;
        break;
    case OPT_REPLAY:
        Options.replayPath = value;
        break;
    case OPT_PICTURES:
        Options.picturesEvery = (int)WholeNumber(value, 1, 1000000);
        if (Options.picturesEvery > 0) break;
        fprintf(stderr, "briskvane: --pictures-every needs a whole number of frames from 1 (try --help)\n");
        return 2;
    case OPT_SPEED:
        Options.replaySpeed = ReplaySpeedNamed(value);
        if (Options.replaySpeed >= 0) break;
        fprintf(stderr, "briskvane: --speed takes 1, 2, 4 or 0 (as fast as it goes) (try --help)\n");
        return 2;
    case OPT_ASSETS:
        Options.assetsPath = value;
        break;
    case OPT_STATE_AT:
        Options.stateAtFrame = (int)WholeNumber(value, 0, 0x7FFFFFFF);
        if (Options.stateAtFrame >= 0) break;
        fprintf(stderr, "briskvane-replay: --state-at needs a frame number from 0 (try --help)\n");
        return 2;
    case OPT_QUIET:
        Options.quiet = true;
        break;
    }
    return OPTIONS_CONTINUE;
}

// The checker's recording is the one argument that is not an option.
static bool TakeCheckerFile(const char *arg, int program)
{
    if (program != PROGRAM_CHECKER || arg[0] == '-' || Options.replayPath != nullptr) return false;
    Options.replayPath = arg;
    return true;
}

static int ParseArguments(int argc, char **argv, int program)
{
    const char *name = ProgramName(program);
    for (int i = 1; i < argc; i++) {
        const OptionInfo *o = FindOption(argv[i], program);
        if (o == nullptr && TakeCheckerFile(argv[i], program)) continue;
        if (o == nullptr) {
            fprintf(stderr, "%s: unknown argument '%s' (try --help)\n", name, argv[i]);
            return 2;
        }
        const char *value = nullptr;
        if (o->argument) {
            if (i + 1 >= argc) {
                fprintf(stderr, "%s: %s needs %s (try --help)\n", name, o->name, o->argument);
                return 2;
            }
            value = argv[++i];
        }
        int status = ApplyOption(*o, value, program);
        if (status != OPTIONS_CONTINUE) return status;
    }
    return OPTIONS_CONTINUE;
}

int ParseOptions(int argc, char **argv)
{
    Options = ProgramOptions{};
    int status = ParseArguments(argc, argv, PROGRAM_GAME);
    if (status != OPTIONS_CONTINUE) return status;
    if (Options.picturesEvery > 0 && Options.replayPath == nullptr) {
        fprintf(stderr, "briskvane: --pictures-every goes with --replay (try --help)\n");
        return 2;
    }
    if (Options.replaySpeed != 1 && Options.replayPath == nullptr) {
        fprintf(stderr, "briskvane: --speed goes with --replay (try --help)\n");
        return 2;
    }
    if (Options.recordPath != nullptr && Options.replayPath != nullptr) {
        fprintf(stderr, "briskvane: --record and --replay cannot be used together (try --help)\n");
        return 2;
    }
    return OPTIONS_CONTINUE;
}

int ParseCheckerOptions(int argc, char **argv)
{
    Options = ProgramOptions{};
    int status = ParseArguments(argc, argv, PROGRAM_CHECKER);
    if (status != OPTIONS_CONTINUE) return status;
    if (Options.replayPath == nullptr) {
        fprintf(stderr, "briskvane-replay: no recording given (try --help)\n");
        return 2;
    }
    return OPTIONS_CONTINUE;
}
