// Tests of the top-score file: what any "user.dat" reads as, the banner made from it, and the
// seven bytes written after a beaten top score, also when the write fails.

#include "shell/shell.h"
#include "shell_test_support.h"

#include "entities/entities.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Each test in a fresh folder with its own log, so that "user.dat" and "__LOG.txt" start absent.
class ShellTopScoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter("/tmp/briskvane_top_XXXXXX"));
        OpenLog();
        ResetTopScore();
        savedBanner = TickerTexts[5];
        Score = 0;
    }
    void TearDown() override
    {
        KeepTopScoreOnDisk();
        CloseLog();
        TickerTexts[5] = savedBanner;
        ResetTopScore();
        folder.Leave();
    }

    // Every name in the folder but the log: a temporary file left behind would show here.
    static std::vector<std::string> FolderNames(void)
    {
        std::vector<std::string> names;
        DIR *dir = opendir(".");
        while (struct dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "__LOG.txt") names.push_back(name);
        }
        closedir(dir);
        return names;
    }
    void SetTopScore(int score, const char *initials)
    {
        TopScore = score;
        for (int i = 0; i < 3; i++) TopInitials[i] = initials[i];
    }

    ShellTestFolder folder;
    const char *savedBanner = nullptr;
};

TEST_F(ShellTopScoreFile, WhatAnyFileReadsAs)
{
    Bytes abc1234 = { 'A', 'B', 'C', 0x00, 0x00, 0x04, 0xD2 };
    Bytes long100(100, 0x55);
    for (int i = 0; i < 7; i++) long100[i] = abc1234[i];
    struct Case {
        const char *name;
        bool present;
        Bytes bytes;
        bool read;
        int score;           // TopScore afterwards
        const char *initials;
    };
    const Case cases[] = {
        { "missing", false, {}, false, 12, "OLD" },
        { "empty", true, {}, false, 12, "OLD" },
        { "3 bytes", true, { 'X', 'Y', 'Z' }, false, 12, "OLD" },
        { "6 bytes", true, { 'X', 'Y', 'Z', 0, 0, 1 }, false, 12, "OLD" },
        { "7 bytes", true, abc1234, true, 1234, "ABC" },
        { "100 bytes: the first 7 count", true, long100, true, 1234, "ABC" },
        { "-1", true, { 'N', 'E', 'G', 0xFF, 0xFF, 0xFF, 0xFF }, true, -1, "NEG" },
        { "0 and empty initials", true, { 0, 0, 'X', 0, 0, 0, 0 }, true, 0, "\0\0X" },
        { "666", true, { 'Q', 'W', 'T', 0, 0, 0x02, 0x9A }, true, 666, "QWT" },
        { "2^31-1", true, { 'M', 'A', 'X', 0x7F, 0xFF, 0xFF, 0xFF }, true, 2147483647, "MAX" },
        { "-2^31", true, { 'M', 'I', 'N', 0x80, 0, 0, 0 }, true, (int)0x80000000u, "MIN" },
        { "any bytes as initials", true, { 0xFF, 0x80, 0x01, 0, 0, 0, 9 }, true, 9, "\xFF\x80\x01" },
    };
    for (const Case &c : cases) {
        unlink("user.dat");
        if (c.present) ShellTestWriteFile("user.dat", c.bytes);
        SetTopScore(12, "OLD");
        EXPECT_EQ(ReadTopScore(), c.read) << c.name;
        EXPECT_EQ(TopScore, c.score) << c.name;
        for (int i = 0; i < 3; i++) EXPECT_EQ(TopInitials[i], c.initials[i]) << c.name << " initial " << i;
        EXPECT_EQ(TopInitials[3], 0) << c.name;
    }
}

// A short file says why in the log; a missing one is the usual first run and says nothing.
TEST_F(ShellTopScoreFile, AnUnreadableFileIsLoggedAndLeavesTheTopScore)
{
    EXPECT_FALSE(ReadTopScore());
    EXPECT_EQ(ShellTestLogText(), "");

    ShellTestWriteFile("user.dat", { 'A', 'B', 'C' });
    EXPECT_FALSE(ReadTopScore());
    EXPECT_NE(ShellTestLogText().find("user.dat is shorter than 7 bytes"), std::string::npos) << ShellTestLogText();

    unlink("user.dat");
    ASSERT_EQ(mkdir("user.dat", 0755), 0);
    EXPECT_FALSE(ReadTopScore());
    EXPECT_EQ(TopScore, 666);
    EXPECT_EQ(TopInitials[0], 0);
}

TEST_F(ShellTopScoreFile, BannerText)
{
    struct Case {
        int score;
        const char *initials;
        const char *banner;
    };
    const Case cases[] = {
        { 1234, "ABC", "TOP SCORE: 00001234 BY ABC          " },
        { -1, "NEG", "TOP SCORE: -0000001 BY NEG          " },
        { 2147483647, "MAX", "TOP SCORE: 2147483647 BY MAX          " },
        // An empty initial ends the text there: no gap before the next repetition.
        { 5, "A\0C", "TOP SCORE: 00000005 BY A" },
        { 5, "\0\0X", "TOP SCORE: 00000005 BY " },
    };
    for (const Case &c : cases) {
        SetTopScore(c.score, c.initials);
        FormatTopScoreBanner();
        EXPECT_STREQ(TickerTexts[5], c.banner);
    }
}

// The built-in banner stays when the file cannot be read; a banner once formatted stays when the
// file goes away, while TopScore is back to 666 after the reset.
TEST_F(ShellTopScoreFile, BannerKeepsItsLastTextWhenTheFileGoes)
{
    ResetTopScore();
    if (ReadTopScore()) FormatTopScoreBanner();
    EXPECT_STREQ(TickerTexts[5], savedBanner);

    ShellTestWriteFile("user.dat", { 'A', 'B', 'C', 0x00, 0x00, 0x04, 0xD2 });
    ResetTopScore();
    if (ReadTopScore()) FormatTopScoreBanner();
    EXPECT_STREQ(TickerTexts[5], "TOP SCORE: 00001234 BY ABC          ");

    unlink("user.dat");
    ResetTopScore();
    if (ReadTopScore()) FormatTopScoreBanner();
    EXPECT_EQ(TopScore, 666);
    EXPECT_STREQ(TickerTexts[5], "TOP SCORE: 00001234 BY ABC          ");
}

TEST_F(ShellTopScoreFile, WrittenBytesAndNothingElseLeftInTheFolder)
{
    struct Case {
        unsigned char letters[3];
        int score;
        Bytes bytes;
    };
    const Case cases[] = {
        { { 'A', 'B', 'C' }, 1234, { 0x41, 0x42, 0x43, 0x00, 0x00, 0x04, 0xD2 } },
        { { 0, 0, 'X' }, 0, { 0x00, 0x00, 0x58, 0x00, 0x00, 0x00, 0x00 } },
        { { '9', 'Z', '0' }, 99999999, { 0x39, 0x5A, 0x30, 0x05, 0xF5, 0xE0, 0xFF } },
    };
    ShellTestWriteFile("user.dat", Bytes(100, 0x77));  // a longer old file is replaced whole
    for (const Case &c : cases) {
        for (int i = 0; i < 3; i++) InitialsEntry.letters[i] = c.letters[i];
        Score = c.score;
        WriteTopScore();
        EXPECT_EQ(ShellTestReadFile("user.dat"), c.bytes);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{ "user.dat" });

        ResetTopScore();
        ASSERT_TRUE(ReadTopScore());
        EXPECT_EQ(TopScore, c.score);
        for (int i = 0; i < 3; i++) EXPECT_EQ((unsigned char)TopInitials[i], c.letters[i]);
    }
    EXPECT_EQ(ShellTestLogText(), "");
}

// Whatever stops the write, the old top score is kept, one line says so, no temporary file
// is left, and the game goes on.
TEST_F(ShellTopScoreFile, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    InitialsEntry.letters[0] = 'N', InitialsEntry.letters[1] = 'E', InitialsEntry.letters[2] = 'W';
    Score = 5000;

    // The temporary file cannot be made: its name is taken by a folder.
    Bytes old = { 'O', 'L', 'D', 0, 0, 0, 7 };
    ShellTestWriteFile("user.dat", old);
    std::string tempName = "user.dat." + std::to_string(getpid()) + ".tmp";
    ASSERT_EQ(mkdir(tempName.c_str(), 0755), 0);
    WriteTopScore();
    EXPECT_EQ(ShellTestReadFile("user.dat"), old);
    ASSERT_EQ(rmdir(tempName.c_str()), 0);

    // The rename cannot replace: "user.dat" is a folder.
    unlink("user.dat");
    ASSERT_EQ(mkdir("user.dat", 0755), 0);
    WriteTopScore();
    struct stat st;
    ASSERT_EQ(stat("user.dat", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{ "user.dat" });

    std::string log = ShellTestLogText();
    size_t first = log.find("Could not save the top score");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("Could not save the top score", first + 1), std::string::npos) << log;
}

// A name planted where the save puts its temporary file is never written through: a link to
// another file leaves that file as it was, and "user.dat" stays the old file, not a link.
TEST_F(ShellTopScoreFile, APlantedTemporaryNameIsNeverWrittenThrough)
{
    InitialsEntry.letters[0] = 'N', InitialsEntry.letters[1] = 'E', InitialsEntry.letters[2] = 'W';
    Score = 5000;
    const Bytes old = { 'O', 'L', 'D', 0, 0, 0, 7 };
    const Bytes victim = { 'k', 'e', 'e', 'p' };
    std::string tempName = "user.dat." + std::to_string(getpid()) + ".tmp";
    for (const char *target : { "victim", "missing" }) {
        SCOPED_TRACE(target);
        ShellTestWriteFile("user.dat", old);
        ShellTestWriteFile("victim", victim);
        ASSERT_EQ(symlink(target, tempName.c_str()), 0);
        WriteTopScore();
        EXPECT_EQ(ShellTestReadFile("victim"), victim);
        struct stat st;
        ASSERT_EQ(lstat("user.dat", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(ShellTestReadFile("user.dat"), old);
        EXPECT_NE(access("missing", F_OK), 0);
        EXPECT_NE(ShellTestLogText().find("Could not save the top score: cannot create"), std::string::npos);
        ASSERT_EQ(unlink(tempName.c_str()), 0);
    }
}

// A FIFO, a folder or a device named "user.dat" is no top score: read at once as unreadable,
// with a log line, and the top score stays.
TEST_F(ShellTopScoreFile, AUserDatThatIsNoFileIsNotWaitedOn)
{
    alarm(20);   // a read that waits on the FIFO fails the test instead of hanging it
    ASSERT_EQ(mkfifo("user.dat", 0644), 0);
    EXPECT_FALSE(ReadTopScore());
    EXPECT_EQ(TopScore, 666);
    EXPECT_NE(ShellTestLogText().find("Could not read the top score from user.dat (not a regular file)"),
              std::string::npos)
        << ShellTestLogText();
    alarm(0);
}

// Unix permissions stop everyone but the superuser.
TEST_F(ShellTopScoreFile, ReadOnlyFolderAndUnreadableFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads and writes whatever the modes say";
    ShellTestWriteFile("user.dat", { 'O', 'L', 'D', 0, 0, 0, 7 });
    ASSERT_EQ(chmod("user.dat", 0), 0);
    EXPECT_FALSE(ReadTopScore());
    EXPECT_EQ(TopScore, 666);
    EXPECT_NE(ShellTestLogText().find("Could not read the top score"), std::string::npos);
    ASSERT_EQ(chmod("user.dat", 0644), 0);

    ASSERT_EQ(chmod(".", 0555), 0);
    Score = 10;
    WriteTopScore();
    ASSERT_EQ(chmod(".", 0755), 0);
    EXPECT_EQ(ShellTestReadFile("user.dat"), (Bytes{ 'O', 'L', 'D', 0, 0, 0, 7 }));
    EXPECT_NE(ShellTestLogText().find("Could not save the top score"), std::string::npos);
}

// A replay's top score lives in memory: the game reads the recorded bytes, reads back what it
// saved, and the player's "user.dat" beside it is neither read nor written.
TEST_F(ShellTopScoreFile, InMemoryTheGameReadsBackWhatItSavedAndTheFileIsUntouched)
{
    const Bytes players = { 'X', 'Y', 'Z', 0, 0x01, 0x86, 0x9F };   // 99999
    ShellTestWriteFile("user.dat", players);
    struct Case {
        const char *name;
        Bytes recorded;      // the recorded bytes
        int length;          // -1: the recorded run found no file
        bool read;           // ReadTopScore takes it
        int topScore;        // TopScore after the read
    };
    const Case cases[] = {
        { "no file", {}, -1, false, 666 },
        { "short file", { 'A', 'B' }, 2, false, 666 },
        { "top score", { 'B', 'O', 'T', 0, 0, 0x11, 0x6A }, 7, true, 4458 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetTopScore();
        KeepTopScoreInMemory(c.recorded.data(), c.length);
        unsigned char bytes[TOP_SCORE_BYTES];
        EXPECT_EQ(ReadTopScoreFile(bytes, nullptr), c.length);
        EXPECT_EQ(ReadTopScore(), c.read);
        EXPECT_EQ(TopScore, c.topScore);
        Score = 5000;
        memcpy(InitialsEntry.letters, "NEW", 3);
        WriteTopScore();
        ASSERT_TRUE(ReadTopScore());
        EXPECT_EQ(TopScore, 5000);
        EXPECT_EQ(std::string(TopInitials), "NEW");
    }
    EXPECT_EQ(ShellTestReadFile("user.dat"), players);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{ "user.dat" });
    KeepTopScoreOnDisk();
    ASSERT_TRUE(ReadTopScore());
    EXPECT_EQ(TopScore, 99999);
}

}  // namespace
