// options.cpp — the program's command line.
//
// Started without arguments the program is the game and nothing else; every option is an
// addition, listed once in the table below so that the parser and --help never disagree.
// An argument the table does not know is one line on standard error and status 2.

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
    OPT_PICTURES
};

struct OptionInfo {
    const char *name;       // as typed, with its dashes
    const char *argument;   // the name of its value in --help, or nullptr when it takes none
    int code;               // OPT_*
    const char *help;       // one line for --help
};

static const OptionInfo OptionTable[] = {
    { "--help",    nullptr, OPT_HELP,    "show this help and exit" },
    { "--version", nullptr, OPT_VERSION, "show the version and exit" },
    { "--record",  "FILE",  OPT_RECORD,  "play as usual and record the whole run into FILE" },
    { "--replay",  "FILE",  OPT_REPLAY,  "show the run recorded in FILE (Escape held or closing stops it)" },
    { "--pictures-every", "N", OPT_PICTURES, "with --replay: save every Nth frame as replay_FRAME.png here" },
};

static const int OPTION_COUNT = (int)(sizeof OptionTable / sizeof OptionTable[0]);

const char *GameVersion(void) { return BRISKVANE_VERSION; }

static void PrintHelp(FILE *out)
{
    fprintf(out,
            "Usage: briskvane [OPTION]...\n"
            "BRISKVANE, an arcade game: fly the rocket ship, shoot the coloured enemies and steer\n"
            "their falling sand into the bins of its colour before the piles bury them.\n"
            "Without options the game starts at its title screen.\n"
            "Installed, it keeps the top score and its log in $XDG_DATA_HOME/briskvane\n"
            "(by default ~/.local/share/briskvane); run from a build, in its working folder.\n\n");
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionInfo &o = OptionTable[i];
        char left[64];
        snprintf(left, sizeof left, "%s%s%s", o.name, o.argument ? " " : "",
                 o.argument ? o.argument : "");
        fprintf(out, "  %-20s %s\n", left, o.help);
    }
}

static const OptionInfo *FindOption(const char *arg)
{
    for (int i = 0; i < OPTION_COUNT; i++) {
        if (strcmp(arg, OptionTable[i].name) == 0) return &OptionTable[i];
    }
    return nullptr;
}

// Applies one recognised option; an option that ends the program answers its exit status.
static int ApplyOption(const OptionInfo &o, const char *value)
{
    switch (o.code) {
    case OPT_HELP:
        PrintHelp(stdout);
        return 0;
    case OPT_VERSION:
        printf("briskvane %s\n", GameVersion());
        return 0;
    case OPT_RECORD:
        Options.recordPath = value;
        break;
    case OPT_REPLAY:
        Options.replayPath = value;
        break;
    case OPT_PICTURES: {
        char *end = nullptr;
        long every = strtol(value, &end, 10);
        if (*value == '\0' || *end != '\0' || every < 1 || every > 1000000) {
            fprintf(stderr, "briskvane: --pictures-every needs a whole number of frames from 1 (try --help)\n");
            return 2;
        }
        Options.picturesEvery = (int)every;
        break;
    }
    }
    return OPTIONS_CONTINUE;
}

int ParseOptions(int argc, char **argv)
{
    Options = ProgramOptions{};
    for (int i = 1; i < argc; i++) {
        const OptionInfo *o = FindOption(argv[i]);
        if (!o) {
            fprintf(stderr, "briskvane: unknown argument '%s' (try --help)\n", argv[i]);
            return 2;
        }
        const char *value = nullptr;
        if (o->argument) {
            if (i + 1 >= argc) {
                fprintf(stderr, "briskvane: %s needs %s (try --help)\n", o->name, o->argument);
                return 2;
            }
            value = argv[++i];
        }
        int status = ApplyOption(*o, value);
        if (status != OPTIONS_CONTINUE) return status;
    }
    if (Options.picturesEvery > 0 && Options.replayPath == nullptr) {
        fprintf(stderr, "briskvane: --pictures-every goes with --replay (try --help)\n");
        return 2;
    }
    if (Options.recordPath != nullptr && Options.replayPath != nullptr) {
        fprintf(stderr, "briskvane: --record and --replay cannot be used together (try --help)\n");
        return 2;
    }
    return OPTIONS_CONTINUE;
}
