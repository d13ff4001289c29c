// Tests of the event log: the game's own formatter, the file and the console echo.

#include "shell/shell.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs each test in a fresh folder so that "__LOG.txt" starts empty.
class ShellEventLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter("/tmp/briskvane_log_XXXXXX"));
    }
    void TearDown() override
    {
        CloseLog();
        folder.Leave();
    }
    // The file after logging; the console must get the same characters as were appended.
    static std::string Logged(const std::function<void()> &log)
    {
        std::string before = ShellTestLogText();
        OpenLog();
        testing::internal::CaptureStdout();
        log();
        fflush(stdout);
        std::string console = testing::internal::GetCapturedStdout();
        CloseLog();
        std::string file = ShellTestLogText();
        EXPECT_EQ(before + console, file);
        return file;
    }
    ShellTestFolder folder;
};

// The formats below go beyond printf on purpose, to pin what the game's formatter does with
// them; the compiler's printf check would reject them, as it rejects them in the game's code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-overflow"  // GCC only; clang has no such group
#endif
TEST_F(ShellEventLog, FormatterConversions)
{
    struct Case { const char *name; std::function<void()> log; const char *want; };
    const Case cases[] = {
        { "plain", [] { LogMessage("Rendered wave"); }, "Rendered wave\n" },
        { "int", [] { LogMessage("buffer size = %d", 88244); }, "buffer size = 88244\n" },
        { "negative int", [] { LogMessage("Slot %d OOB in %s", -3, "set_sound"); },
          "Slot -3 OOB in set_sound\n" },
        { "double", [] { LogMessage("%f", 1.5); }, "1.500000\n" },
        { "upper case", [] { LogMessage("%D %F %S", 7, 0.25, "x"); }, "7 0.250000 x\n" },
        { "percent", [] { LogMessage("100%% done"); }, "100% done\n" },
        { "two percents then d", [] { LogMessage("%%d"); }, "%d\n" },
        { "c dropped, argument kept", [] { LogMessage("a%cb%d", 42); }, "ab42\n" },
        { "i and x dropped", [] { LogMessage("[%i][%x]%s", "kept"); }, "[][]kept\n" },
        { "width dropped, digit eaten", [] { LogMessage("%5d|%d", 9); }, "d|9\n" },
        { "space dropped", [] { LogMessage("a% b"); }, "ab\n" },
        { "trailing lone percent", [] { LogMessage("tail %"); }, "tail \n" },
        { "newline in format", [] { LogMessage("Axis count   = %d\n", 6); },
          "Axis count   = 6\n\n" },
        { "null string", [] { LogMessage("Gamepad name = %s\n", (const char *)nullptr); },
          "Gamepad name = (null)\n\n" },
    };
    for (const Case &c : cases) {
        unlink("__LOG.txt");
        EXPECT_EQ(Logged(c.log), c.want) << c.name;
    }
}
#pragma GCC diagnostic pop

// Open files of this process, as the system lists them.
int OpenFileCount(void)
{
    int n = 0;
    DIR *fds = opendir("/proc/self/fd");
    if (fds == nullptr) return -1;
    while (readdir(fds) != nullptr) n++;
    closedir(fds);
    return n;
}

TEST_F(ShellEventLog, OpeningTwiceKeepsOneFileAndLogsOnce)
{
    int before = OpenFileCount();
    ASSERT_GE(before, 0);
    OpenLog();
    OpenLog();
    EXPECT_EQ(OpenFileCount(), before + 1);
    LogMessage("once");
    CloseLog();
    EXPECT_EQ(OpenFileCount(), before);
    EXPECT_EQ(ShellTestLogText(), "once\n");
}

TEST_F(ShellEventLog, AppendsToTheExistingFile)
{
    {
        std::ofstream old("__LOG.txt");
        old << "earlier run\n";
    }
    EXPECT_EQ(Logged([] {
                  LogMessage("one");
                  LogMessage("two");
              }),
              "earlier run\none\ntwo\n");
}

TEST_F(ShellEventLog, EachMessageIsFlushedAtOnce)
{
    OpenLog();
    LogMessage("first");
    EXPECT_EQ(ShellTestLogText(), "first\n");  // readable before the log is closed
}

TEST_F(ShellEventLog, ClosedOrUnopenableLogIsSilent)
{
    testing::internal::CaptureStdout();
    LogMessage("never opened %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // A folder in the log's place makes the open fail.
    ASSERT_EQ(mkdir("__LOG.txt", 0700), 0);
    OpenLog();
    EXPECT_EQ(LogFile, nullptr);
    testing::internal::CaptureStdout();
    LogMessage("dropped");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    rmdir("__LOG.txt");
}

}  // namespace
