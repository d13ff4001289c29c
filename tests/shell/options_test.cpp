// The command line: no arguments is the game, --help and --version print and end, anything
// else is refused with status 2.
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionsCase {
    std::vector<std::string> args;   // after the program's name
    int status;                      // what ParseOptions answers
    const char *out;                 // text expected on stdout ("" for none)
    const char *err;                 // text expected on stderr ("" for none)
};

// The words live until the next call, as Options keeps pointers into the command line.
int Parse(const std::vector<std::string> &args)
{
    static std::vector<std::string> words;
    words = { "briskvane" };
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    return ParseOptions((int)argv.size(), argv.data());
}

TEST(Options, StatusAndTextPerCommandLine)
{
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
    };
    for (const OptionsCase &c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = Parse(c.args);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        std::string line = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(status, c.status) << line;
        EXPECT_NE(out.find(c.out), std::string::npos) << line << ": " << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << line << ": " << err;
        if (!*c.out) {
            EXPECT_EQ(out, "") << line;
        }
        if (!*c.err) {
            EXPECT_EQ(err, "") << line;
        }
    }
}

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
