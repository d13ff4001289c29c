// The command lines: no arguments is the game, --help and --version print and end, anything
// else is refused with status 2; the replay checker's options come from the same table; the
// manual page lists exactly the game's options.
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of a command-line table. The texts are matched as parts of what was printed, so a row
// can name just the telling words; an empty text is stricter and demands that the stream stay
// silent.
struct OptionsCase {
    std::vector<std::string> args;   // after the program's name
    int status;                      // what ParseOptions answers
    const char *out;                 // text expected on stdout ("" for none)
    const char *err;                 // text expected on stderr ("" for none)
};

// The words live until the next call, as Options keeps pointers into the command line.
int Parse(const std::vector<std::string> &args, int program = PROGRAM_GAME)
{
    // Static, so that the pointers kept in Options outlive this function. The next call replaces
    // the strings, so a test must read Options.recordPath and its like before it parses again.
    static std::vector<std::string> words;
    words = { program == PROGRAM_GAME ? "briskvane" : "briskvane-replay" };
    words.insert(words.end(), args.begin(), args.end());
    // The pointers are taken only once words is complete: a later insert could move the strings
    // and leave argv pointing at freed or moved text.
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    return program == PROGRAM_GAME ? ParseOptions((int)argv.size(), argv.data())
                                   : ParseCheckerOptions((int)argv.size(), argv.data());
}

// Runs each row through Parse for the given program and checks status, stdout and stderr. A
// failing row is named by its first argument alone, so rows that start alike are told apart by the
// printed text.
void ExpectStatusAndText(const OptionsCase *cases, size_t count, int program)
{
    for (size_t i = 0; i < count; i++) {
        const OptionsCase &c = cases[i];
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = Parse(c.args, program);
        // Both captures end before the first EXPECT, so a failure report is not swallowed into the
        // text under test.
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        std::string line = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(status, c.status) << line;
        EXPECT_NE(out.find(c.out), std::string::npos) << line << ": " << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << line << ": " << err;
        // Searching for "" succeeds in any string, so the find above proves nothing for such a
        // row; silence needs this comparison of its own.
        if (!*c.out) {
            EXPECT_EQ(out, "") << line;
        }
        if (!*c.err) {
            EXPECT_EQ(err, "") << line;
        }
    }
}

TEST(Options, StatusAndTextPerCommandLine)
{
    // Order matters in some rows: "--version --bogus" ends with 0 before the bad word counts,
    // while the reverse gives 2. "--speed 2 --replay a.bvr" is accepted, so whether options go
    // together can be judged only after the later arguments are read.
    const OptionsCase cases[] = {
        { {}, OPTIONS_CONTINUE, "", "" },
        { { "--help" }, 0, "--version", "" },
        { { "--version" }, 0, "briskvane 1.", "" },   // the project's version, 1.x
        { { "--bogus" }, 2, "", "unknown argument '--bogus'" },
        { { "-h" }, 2, "", "unknown argument '-h'" },
        { { "--version", "--bogus" }, 0, "briskvane", "" },   // the first option that ends wins
        { { "--bogus", "--version" }, 2, "", "unknown argument '--bogus'" },
        { { "--help" }, 0, "--replay FILE", "" },
        { { "--record", "run.bvr" }, OPTIONS_CONTINUE, "", "" },
        { { "--replay", "run.bvr" }, OPTIONS_CONTINUE, "", "" },
        { { "--record" }, 2, "", "--record needs FILE" },
        { { "--replay", "a.bvr", "--record", "b.bvr" }, 2, "", "cannot be used together" },
        { { "--replay", "a.bvr", "--pictures-every", "60" }, OPTIONS_CONTINUE, "", "" },
        { { "--pictures-every", "60" }, 2, "", "goes with --replay" },
        { { "--replay", "a.bvr", "--pictures-every", "0" }, 2, "", "a whole number of frames" },
        { { "--replay", "a.bvr", "--pictures-every", "6x" }, 2, "", "a whole number of frames" },
        { { "--help" }, 0, "--speed N", "" },
        { { "--replay", "a.bvr", "--speed", "0" }, OPTIONS_CONTINUE, "", "" },
        { { "--replay", "a.bvr", "--speed", "4" }, OPTIONS_CONTINUE, "", "" },
        { { "--speed", "2", "--replay", "a.bvr" }, OPTIONS_CONTINUE, "", "" },
        { { "--speed", "1" }, OPTIONS_CONTINUE, "", "" },   // the plain pace asks nothing of a replay
        { { "--speed", "2" }, 2, "", "--speed goes with --replay" },
        { { "--replay", "a.bvr", "--speed" }, 2, "", "--speed needs N" },
    };
    ExpectStatusAndText(cases, sizeof cases / sizeof cases[0], PROGRAM_GAME);
}

// --speed names one of the window's four speeds exactly; anything else is one line and status 2.
TEST(Options, SpeedIsOneOfTheFourOrRefused)
{
    // The match is on spelling, not on value. A plain number conversion would read "02" and "+2"
    // as 2, " 4" as 4 and "2x" as 2, and atoi would turn "" into 0, which is a valid speed; all of
    // these must be refused.
    const struct {
        const char *word;
        int speed;   // -1: refused
    } cases[] = {
        { "0", 0 }, { "1", 1 }, { "2", 2 }, { "4", 4 },
        { "3", -1 }, { "8", -1 }, { "-1", -1 }, { "02", -1 }, { "+2", -1 }, { " 4", -1 }, { "2x", -1 }, { "", -1 },
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        int status = Parse({ "--replay", "a.bvr", "--speed", c.word });
        std::string err = testing::internal::GetCapturedStderr();
        if (c.speed >= 0) {
            EXPECT_EQ(status, OPTIONS_CONTINUE) << c.word << ": " << err;
            EXPECT_EQ(Options.replaySpeed, c.speed) << c.word;
        } else {
            EXPECT_EQ(status, 2) << "'" << c.word << "'";
            // Compared whole rather than searched, so a second line or a changed word fails here.
            EXPECT_EQ(err, "briskvane: --speed takes 1, 2, 4 or 0 (as fast as it goes) (try --help)\n") << c.word;
        }
    }
    // Parsed after the table has set other speeds, so this also shows that an earlier command
    // line's speed does not carry over.
    ASSERT_EQ(Parse({ "--replay", "a.bvr" }), OPTIONS_CONTINUE);
    EXPECT_EQ(Options.replaySpeed, 1) << "without --speed the replay keeps the recorded pace";
}

// The checker takes its own options and one recording, and none of the game's.
TEST(Options, CheckerStatusAndTextPerCommandLine)
{
    // A bare word is taken as the recording, but just once: in "a.bvr b.bvr" the second is an
    // unknown argument. The full "briskvane-replay:" prefix in some rows checks that messages name
    // the checker and not the game.
    const OptionsCase cases[] = {
        { {}, 2, "", "briskvane-replay: no recording given" },
        { { "run.bvr" }, OPTIONS_CONTINUE, "", "" },
        { { "--help" }, 0, "Usage: briskvane-replay", "" },
        { { "--help" }, 0, "--state-at FRAME", "" },
        { { "--version" }, 0, "briskvane-replay 1.", "" },
        { { "--quiet", "--assets", "run", "--state-at", "60", "a.bvr" }, OPTIONS_CONTINUE, "", "" },
        { { "--state-at", "x", "a.bvr" }, 2, "", "--state-at needs a frame number" },
        { { "--state-at" }, 2, "", "briskvane-replay: --state-at needs FRAME" },
        { { "a.bvr", "b.bvr" }, 2, "", "briskvane-replay: unknown argument 'b.bvr'" },
        { { "--replay", "a.bvr" }, 2, "", "unknown argument '--replay'" },
        { { "--record", "a.bvr" }, 2, "", "unknown argument '--record'" },
    };
    ExpectStatusAndText(cases, sizeof cases / sizeof cases[0], PROGRAM_CHECKER);
    const OptionsCase gameRefuses[] = {
        { { "--quiet" }, 2, "", "briskvane: unknown argument '--quiet'" },
        { { "--assets", "run" }, 2, "", "unknown argument '--assets'" },
    };
    ExpectStatusAndText(gameRefuses, sizeof gameRefuses / sizeof gameRefuses[0], PROGRAM_GAME);
    ASSERT_EQ(Parse({ "--quiet", "--assets", "run", "--state-at", "60", "a.bvr" }, PROGRAM_CHECKER), OPTIONS_CONTINUE);
    EXPECT_TRUE(Options.quiet);
    EXPECT_STREQ(Options.assetsPath, "run");
    EXPECT_EQ(Options.stateAtFrame, 60);
    EXPECT_STREQ(Options.replayPath, "a.bvr");
    // The 60 of the parse before must give way to -1, the value when no --state-at is given.
    ASSERT_EQ(Parse({ "a.bvr" }, PROGRAM_CHECKER), OPTIONS_CONTINUE);
    EXPECT_EQ(Options.stateAtFrame, -1);
}

// Every option as "--name VALUE" (or "--name"), from --help's option lines.
std::set<std::string> HelpOptions(void)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    PrintHelp(out, PROGRAM_GAME);
    // open_memstream guarantees text and size only after a flush or close, so the stream is closed
    // before they are read. The buffer is then the caller's to free, once the string has copied
    // it.
    fclose(out);
    std::istringstream lines(std::string(text, size));
    free(text);
    std::set<std::string> options;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        // Two spaces must follow the option, which divides it from its description. "  --record
        // FILE  ..." gives "--record" and " FILE", whose own leading space makes the join
        // "--record FILE"; without a value the second part is empty.
        if (std::regex_search(line, m, std::regex("^  (--[a-z-]+)( [A-Z]+)?  "))) options.insert(m[1].str() + m[2].str());
    }
    return options;
}

// The same from the manual page's OPTIONS section: ".B \-\-help" or ".BI \-\-record " FILE"".
std::set<std::string> ManualPageOptions(void)
{
    // If the page cannot be opened, the loop reads nothing and the set stays empty, which the
    // comparison with the help's options then reports.
    std::ifstream page(BRISKVANE_SOURCE_DIR "/dist/briskvane.6.in");
    std::set<std::string> options;
    bool inOptions = false;
    std::smatch m;
    for (std::string line; std::getline(page, line);) {
        // Each section heading sets the flag anew, so the heading after OPTIONS ends the reading
        // and options mentioned elsewhere do not count.
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        // Must come before the match, whose pattern has plain hyphens where the page writes a
        // backslash before each.
        line = std::regex_replace(line, std::regex("\\\\-"), "-");
        if (inOptions && std::regex_match(line, m, std::regex("\\.BI? (--[a-z-]+)(?: \" ([A-Z]+)\")?"))) {
            // Here the space lies outside the captured value, so it is put back: .BI --record "
            // FILE" yields "--record FILE", the same form as HelpOptions gives.
            options.insert(m[1].str() + (m[2].matched ? " " + m[2].str() : ""));
        }
    }
    return options;
}

TEST(Options, TheManualPageListsEveryOptionOfHelp)
{
    std::set<std::string> help = HelpOptions();
    // Two empty sets would compare equal, so this first makes sure the pattern still finds an
    // option with a value and one without.
    EXPECT_TRUE(help.count("--record FILE") && help.count("--help")) << "the help's lines were not read";
    EXPECT_EQ(ManualPageOptions(), help);
}

// Each parse must start from cleared paths. Otherwise the recording path of the first command line
// would still be set during the replay asked for by the second.
TEST(Options, RecordAndReplayKeepTheirFileAndAreClearedByTheNextParse)
{
    ASSERT_EQ(Parse({ "--record", "mine.bvr" }), OPTIONS_CONTINUE);
    EXPECT_STREQ(Options.recordPath, "mine.bvr");
    EXPECT_EQ(Options.replayPath, nullptr);
    ASSERT_EQ(Parse({ "--replay", "theirs.bvr" }), OPTIONS_CONTINUE);
    EXPECT_EQ(Options.recordPath, nullptr);
    EXPECT_STREQ(Options.replayPath, "theirs.bvr");
    ASSERT_EQ(Parse({}), OPTIONS_CONTINUE);
    EXPECT_EQ(Options.replayPath, nullptr);
}

}  // namespace
