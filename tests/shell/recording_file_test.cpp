// The recording file: what the writer codes, the reader gives back poll by poll, and every kind of
// damage the reader refuses with a reason instead of a crash, a hang or a huge allocation.

#include "shell_test_support.h"

#include "shell/recording.h"

#include <fcntl.h>
#include <math.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RecordingHeader SampleHeader(void)
{
    RecordingHeader h = {};
    h.formatVersion = RECORDING_FORMAT_VERSION;
    snprintf(h.gameVersion, sizeof h.gameVersion, "%s", GameVersion());
    h.rngSeed = 0x0123456789ABCDEFULL;
    h.randSeed = 77;
    h.topScoreFileLength = 7;
    memcpy(h.topScoreFile, "ABC\x00\x00\x30\x39", 7);
    return h;
}

// A script of polls that changes each thing a poll can carry, one at a time and together.
std::vector<RecordedPollState> SamplePolls(void)
{
    std::vector<RecordedPollState> polls;
    RecordedPollState p = {};
    polls.push_back(p);                          // poll 0: nothing held, frame time 0
    p.frameTime = 1.0f / 60.0f;
    polls.push_back(p);                          // a frame time only
    p.input.keys[KEY_Z] = true;
    p.input.keys[KEY_RIGHT] = true;
    polls.push_back(p);                          // two keys down
    p.input.keys[KEY_Z] = false;
    p.input.pads[0].connected = true;
    p.input.pads[0].axisCount = 6;
    p.input.pads[0].buttons[GAMEPAD_BUTTON_RIGHT_FACE_DOWN] = true;
    p.input.pads[0].axes[1] = -0.5f;
    snprintf(p.input.pads[0].name, sizeof p.input.pads[0].name, "Test Pad");
    polls.push_back(p);                          // a key up, a pad plugged in and pressed
    p.frameTime = 1.0f / 30.0f;
    p.input.pads[3].connected = true;
    p.input.closeRequested = true;
    polls.push_back(p);                          // a longer frame, a second pad, the close button
    p.input.closeRequested = false;
    for (int i = 0; i < 70; i++) polls.push_back(p);   // past the first fingerprint's place
    return polls;
}

StateFingerprint SamplePrint(uint64_t base)
{
    StateFingerprint f;
    for (int i = 0; i < PART_COUNT; i++) f.part[i] = base + (uint64_t)i;
    return f;
}

// Writes the sample through a real file, as the game does, and gives its bytes back; extra
// repeats of the last poll go after the sample.
std::vector<unsigned char> WriteSample(bool withEnd, int extraPolls = 0)
{
    FILE *file = tmpfile();
    EXPECT_NE(file, nullptr);
    static RecordingWriter w;   // 64 KB: not on the stack
    RecordingHeader h = SampleHeader();
    BeginRecordingWriter(&w, fileno(file), &h);
    std::vector<RecordedPollState> polls = SamplePolls();
    for (int i = 0; i < extraPolls; i++) polls.push_back(polls.back());
    StateFingerprint check = SamplePrint(100), end = SamplePrint(200);
    for (size_t i = 0; i < polls.size(); i++) {
        EXPECT_TRUE(WritePollRecord(&w, &polls[i]));
        if (i == 60) {
            EXPECT_TRUE(WriteCheckRecord(&w, 60, &check));
        }
    }
    if (withEnd) {
        EXPECT_TRUE(WriteEndRecord(&w, END_BY_SIGNAL, &end));
    } else {
        EXPECT_TRUE(FlushRecording(&w));
    }
    std::vector<unsigned char> bytes;
    rewind(file);
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back((unsigned char)c);
    fclose(file);
    return bytes;
}

bool SamePoll(const RecordedPollState &a, const RecordedPollState &b)
{
    const BackendInputState &x = a.input, &y = b.input;
    bool same = a.frameTime == b.frameTime && x.closeRequested == y.closeRequested &&
                memcmp(x.keys, y.keys, sizeof x.keys) == 0;
    for (int p = 0; p < BACKEND_MAX_GAMEPADS; p++) {
        same = same && x.pads[p].connected == y.pads[p].connected && x.pads[p].axisCount == y.pads[p].axisCount &&
               memcmp(x.pads[p].buttons, y.pads[p].buttons, sizeof x.pads[p].buttons) == 0 &&
               memcmp(x.pads[p].axes, y.pads[p].axes, sizeof x.pads[p].axes) == 0 &&
               strcmp(x.pads[p].name, y.pads[p].name) == 0;
    }
    return same;
}

TEST(RecordingFile, EveryPollComesBackAsWrittenWithItsFingerprintsAndEnd)
{
    std::vector<unsigned char> bytes = WriteSample(true);
    static RecordingReader r;
    ASSERT_TRUE(OpenRecordingReader(&r, bytes.data(), bytes.size())) << r.error;
    EXPECT_EQ(r.header.rngSeed, 0x0123456789ABCDEFULL);
    EXPECT_EQ(r.header.randSeed, 77u);
    EXPECT_EQ(r.header.topScoreFileLength, 7);
    EXPECT_EQ(memcmp(r.header.topScoreFile, "ABC\x00\x00\x30\x39", 7), 0);
    ASSERT_TRUE(CheckWholeRecording(&r)) << r.error;
    EXPECT_TRUE(r.hasEnd);

    std::vector<RecordedPollState> polls = SamplePolls();
    EXPECT_EQ(r.totalPolls, polls.size());
    size_t next = 0;
    int result;
    while ((result = ReadNextRecord(&r)) == READ_POLL || result == READ_CHECK) {
        if (result == READ_CHECK) {
            EXPECT_EQ(r.checkPoll, 60u);
            EXPECT_EQ(r.check.part[PART_RANDOM], 100u + PART_RANDOM);
            continue;
        }
        ASSERT_LT(next, polls.size());
        EXPECT_TRUE(SamePoll(r.poll, polls[next])) << "poll " << next;
        next++;
    }
    EXPECT_EQ(result, READ_END);
    EXPECT_EQ(next, polls.size());
    EXPECT_EQ(r.endPolls, polls.size());
    EXPECT_EQ(r.endCause, END_BY_SIGNAL);
    EXPECT_EQ(r.check.part[PART_ENTITIES], 200u);
}

// A steady frame with nothing changed costs one byte: ten minutes of idle play stay small.
TEST(RecordingFile, AnUnchangedPollIsOneByte)
{
    EXPECT_EQ(WriteSample(false, 1).size(), WriteSample(false).size() + 1);
    EXPECT_EQ(WriteSample(false, 600).size(), WriteSample(false).size() + 600);
}

// What a recording cut short, or stopped between records, gives: a clean stop only at a record
// boundary without an end record, "cut short" inside a record, never anything else.
TEST(RecordingFile, EveryCutOfTheFileIsACleanStopOrCutShort)
{
    std::vector<unsigned char> bytes = WriteSample(true);
    size_t boundaries = 0;
    for (size_t size = 0; size < bytes.size(); size++) {
        static RecordingReader r;
        if (!OpenRecordingReader(&r, bytes.data(), size)) {
            EXPECT_TRUE(strstr(r.error, "cut short") || strstr(r.error, "not a BRISKVANE")) << size << ": " << r.error;
            continue;
        }
        if (CheckWholeRecording(&r)) {
            EXPECT_FALSE(r.hasEnd) << size;
            boundaries++;
        } else {
            EXPECT_NE(strstr(r.error, "cut short"), nullptr) << size << ": " << r.error;
        }
    }
    EXPECT_EQ(boundaries, SamplePolls().size() + 2);   // before each poll, after the check, before the end
}

struct DamageCase {
    const char *what;
    size_t offset;            // from the start, or from the end when fromEnd
    bool fromEnd;
    std::vector<unsigned char> bytes;   // written over the file there (appended past its end)
    const char *reason;       // part of the reader's one-line reason
};

size_t HeaderSize(void) { return 8 + 2 + 1 + strlen(GameVersion()) + 8 + 4 + 1 + 7; }

TEST(RecordingFile, DamageIsRefusedWithItsReason)
{
    const size_t version = 8 + 2 + 1;   // where the game's version text starts
    const size_t firstPoll = HeaderSize();
    const DamageCase cases[] = {
        { "a wrong magic word", 0, false, { 'X' }, "not a BRISKVANE recording" },
        { "a newer format", 8, false, { 2, 0 }, "newer than this program's" },
        { "format 0", 8, false, { 0, 0 }, "is unknown" },
        { "another game version", version, false, { '9' }, "made by BRISKVANE 9" },
        { "a version with a line break", version, false, { '\n' }, "made by BRISKVANE ?" },
        { "an overlong version", version - 1, false, { 200 }, "bytes long" },
        { "a top-score length of 9", firstPoll - 8, false, { 9 }, "top-score length" },
        { "an unknown record", firstPoll, false, { 0x55 }, "unknown record" },
        { "unknown poll flags", firstPoll, false, { 0x80 | 0x40 }, "unknown flags" },
        { "a negative frame time", firstPoll + 2, false, { 0x00, 0x00, 0x80, 0xBF }, "frame time" },
        { "a frame time of NaN", firstPoll + 2, false, { 0x00, 0x00, 0xC0, 0x7F }, "frame time" },
        { "bytes after the end", 0, true, { 0x80 }, "after its end" },
        { "an end with a wrong count", 8 * PART_COUNT + 5, true, { 0xFF }, "ends after" },
        { "an end of unknown cause", 8 * PART_COUNT + 1, true, { 7 }, "unknown cause 7" },
    };
    for (const DamageCase &c : cases) {
        std::vector<unsigned char> bytes = WriteSample(true);
        size_t at = c.fromEnd ? bytes.size() - c.offset : c.offset;
        for (size_t i = 0; i < c.bytes.size(); i++) {
            if (at + i < bytes.size()) bytes[at + i] = c.bytes[i];
            else bytes.push_back(c.bytes[i]);
        }
        static RecordingReader r;
        bool good = OpenRecordingReader(&r, bytes.data(), bytes.size()) && CheckWholeRecording(&r);
        EXPECT_FALSE(good) << c.what;
        EXPECT_NE(strstr(r.error, c.reason), nullptr) << c.what << ": " << r.error;
        EXPECT_EQ(strchr(r.error, '\n'), nullptr) << c.what;
    }
}

// Counts come from the file, so each is checked against what the format allows before use.
TEST(RecordingFile, ImpossibleCountsAreRefused)
{
    std::vector<unsigned char> bytes = WriteSample(false);
    size_t firstPoll = HeaderSize();
    struct {
        const char *what;
        std::vector<unsigned char> record;
        const char *reason;
    } cases[] = {
        { "a key code past the table", { 0x82, 1, 0, 0x00, 0x82 }, "names key" },
        { "more key changes than keys", { 0x82, 0xFF, 0xFF }, "changes 65535 keys" },
        { "a fifth pad", { 0x84, 1, 4 }, "names gamepad" },
        { "more pads than there are", { 0x84, 9 }, "changes 9 pads" },
    };
    for (auto &c : cases) {
        std::vector<unsigned char> damaged(bytes.begin(), bytes.begin() + (long)firstPoll);
        damaged.insert(damaged.end(), c.record.begin(), c.record.end());
        damaged.resize(damaged.size() + 64, 0);   // enough bytes that only the count is wrong
        static RecordingReader r;
        ASSERT_TRUE(OpenRecordingReader(&r, damaged.data(), damaged.size()));
        EXPECT_FALSE(CheckWholeRecording(&r)) << c.what;
        EXPECT_NE(strstr(r.error, c.reason), nullptr) << c.what << ": " << r.error;
    }
}

// Only a regular file is read; a pipe would block, a folder has no bytes to give.
TEST(RecordingFile, OnlyARegularFileIsRead)
{
    ShellTestFolder folder;
    ASSERT_NO_FATAL_FAILURE(folder.Enter("/tmp/briskvane_recording_XXXXXX"));
    ASSERT_EQ(mkfifo("pipe.bvr", 0600), 0);
    ASSERT_EQ(mkdir("folder.bvr", 0700), 0);
    ShellTestWriteFile("empty.bvr", {});
    struct {
        const char *path;
        const char *reason;
    } cases[] = {
        { "missing.bvr", "cannot open missing.bvr (No such file" },
        { "pipe.bvr", "not a regular file" },
        { "folder.bvr", "not a regular file" },
    };
    for (auto &c : cases) {
        char error[200] = "";
        size_t size = 0;
        unsigned char *bytes = ReadRecordingFile(c.path, &size, error, sizeof error);
        EXPECT_EQ(bytes, nullptr) << c.path;
        EXPECT_NE(strstr(error, c.reason), nullptr) << c.path << ": " << error;
        free(bytes);
    }
    char error[200] = "";
    size_t size = 1;
    unsigned char *bytes = ReadRecordingFile("empty.bvr", &size, error, sizeof error);
    ASSERT_NE(bytes, nullptr) << error;
    EXPECT_EQ(size, 0u);
    static RecordingReader r;
    EXPECT_FALSE(OpenRecordingReader(&r, bytes, size));
    free(bytes);
    folder.Leave();
}

}  // namespace
