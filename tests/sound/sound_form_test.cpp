// The sound-form file: defaults, the three versions' layouts, refusals, and the writer.
#include "sound/sound.h"
#include "sound_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A form file built byte by byte at the offsets the format gives, independent of the writer.
struct FormBytes {
    std::vector<unsigned char> bytes;
    explicit FormBytes(size_t size) : bytes(size, 0) {}
    void Int(size_t at, int32_t value)
    {
        uint32_t w = (uint32_t)value;
        for (int i = 0; i < 4; i++) bytes[at + i] = (unsigned char)(w >> (8 * i));
    }
    void Float(size_t at, float value)
    {
        uint32_t w;
        memcpy(&w, &value, 4);
        Int(at, (int32_t)w);
    }
};

// Fields present in every version, with their offsets in 100, 101 and 102.
struct CommonField {
    float FmForm::*field;
    size_t at100, at101, at102;
    float value;
};

const CommonField CommonFields[] = {
    { &FmForm::startFrequency, 8, 8, 12, 0.61f },
    { &FmForm::frequencyFloor, 12, 12, 16, 0.07f },
    { &FmForm::slide, 16, 16, 20, -0.23f },
    { &FmForm::duty, 20, 24, 28, 0.31f },
    { &FmForm::dutySweep, 24, 28, 32, -0.11f },
    { &FmForm::vibratoDepth, 28, 32, 36, 0.21f },
    { &FmForm::vibratoSpeed, 32, 36, 40, 0.41f },
    { &FmForm::vibratoDelay, 36, 40, 44, 0.51f },
    { &FmForm::attack, 40, 44, 48, 0.02f },
    { &FmForm::sustain, 44, 48, 52, 0.17f },
    { &FmForm::decay, 48, 52, 56, 0.37f },
    { &FmForm::punch, 52, 56, 60, 0.44f },
    { &FmForm::lowPassResonance, 57, 61, 65, 0.12f },
    { &FmForm::lowPassCutoff, 61, 65, 69, 0.81f },
    { &FmForm::lowPassSweep, 65, 69, 73, -0.05f },
    { &FmForm::highPassCutoff, 69, 73, 77, 0.09f },
    { &FmForm::highPassSweep, 73, 77, 81, 0.03f },
    { &FmForm::phaserOffset, 77, 81, 85, -0.16f },
    { &FmForm::phaserSweep, 81, 85, 89, 0.06f },
    { &FmForm::repeatSpeed, 85, 89, 93, 0.66f },
};

FormBytes MakeForm(int version)
{
    size_t size = version == 100 ? 89 : version == 101 ? 101 : 105;
    FormBytes f(size);
    f.Int(0, version);
    f.Int(4, WAVE_SAWTOOTH);
    for (const CommonField &c : CommonFields) {
        f.Float(version == 100 ? c.at100 : version == 101 ? c.at101 : c.at102, c.value);
    }
    size_t flagAt = version == 100 ? 56 : version == 101 ? 60 : 64;
    f.bytes[flagAt] = 7;
    if (version >= 101) {
        f.Float(version == 101 ? 20 : 24, 0.27f);   // slideChange
        f.Float(version == 101 ? 93 : 97, 0.55f);   // jumpSpeed
        f.Float(version == 101 ? 97 : 101, -0.33f); // jumpAmount
    }
    if (version == 102) f.Float(8, 0.8f);          // volume
    return f;
}

class SoundFormTest : public testing::Test {
protected:
    SoundTempDir dir;
    std::string Write(const char *name, const std::vector<unsigned char> &bytes)
    {
        std::string path = dir.path + "/" + name;
        WriteFileBytes(path, bytes);
        return path;
    }
};

// The format's table of defaults: every float field of the form.
const struct {
    const char *name;
    float FmForm::*field;
    float value;
} FORM_DEFAULTS[] = {
    { "volume", &FmForm::volume, 0.5f },
    { "startFrequency", &FmForm::startFrequency, 0.3f },
    { "frequencyFloor", &FmForm::frequencyFloor, 0.0f },
    { "slide", &FmForm::slide, 0.0f },
    { "slideChange", &FmForm::slideChange, 0.0f },
    { "duty", &FmForm::duty, 0.0f },
    { "dutySweep", &FmForm::dutySweep, 0.0f },
    { "vibratoDepth", &FmForm::vibratoDepth, 0.0f },
    { "vibratoSpeed", &FmForm::vibratoSpeed, 0.0f },
    { "vibratoDelay", &FmForm::vibratoDelay, 0.0f },
    { "attack", &FmForm::attack, 0.0f },
    { "sustain", &FmForm::sustain, 0.3f },
    { "decay", &FmForm::decay, 0.4f },
    { "punch", &FmForm::punch, 0.0f },
    { "lowPassResonance", &FmForm::lowPassResonance, 0.0f },
    { "lowPassCutoff", &FmForm::lowPassCutoff, 1.0f },
    { "lowPassSweep", &FmForm::lowPassSweep, 0.0f },
    { "highPassCutoff", &FmForm::highPassCutoff, 0.0f },
    { "highPassSweep", &FmForm::highPassSweep, 0.0f },
    { "phaserOffset", &FmForm::phaserOffset, 0.0f },
    { "phaserSweep", &FmForm::phaserSweep, 0.0f },
    { "repeatSpeed", &FmForm::repeatSpeed, 0.0f },
    { "jumpSpeed", &FmForm::jumpSpeed, 0.0f },
    { "jumpAmount", &FmForm::jumpAmount, 0.0f },
};

// Over a form and constants that hold something else in every field, the defaults leave
// exactly the format's table.
TEST_F(SoundFormTest, DefaultsAndRendererConstants)
{
    std::memset(&CurrentForm, 0x5A, sizeof CurrentForm);
    masterGain = 1.0f;
    outputBits = 8;
    outputRate = 8000;
    Synth.running = true;
    SetFmFormDefaults();
    const FmForm &f = CurrentForm;
    EXPECT_EQ(f.waveShape, WAVE_SQUARE);
    EXPECT_EQ(f.filterFlag, 0);
    for (const auto &d : FORM_DEFAULTS) EXPECT_EQ(f.*d.field, d.value) << d.name;
    EXPECT_EQ(masterGain, 0.05f);
    EXPECT_EQ(outputBits, 16);
    EXPECT_EQ(outputRate, 44100);
    EXPECT_FALSE(Synth.running);
}

// Every version reads its fields from its own offsets; fields it lacks keep their value,
// except volume, which a file without it sets to 0.5.
TEST_F(SoundFormTest, EachVersionReadsItsLayout)
{
    for (int version : { 100, 101, 102 }) {
        SCOPED_TRACE(version);
        std::string path = Write("form.sfs", MakeForm(version).bytes);
        SetFmFormDefaults();
        CurrentForm.volume = 0.9f;
        ASSERT_TRUE(LoadFmForm(path.c_str()));
        const FmForm &f = CurrentForm;
        EXPECT_EQ(f.waveShape, WAVE_SAWTOOTH);
        for (const CommonField &c : CommonFields) EXPECT_EQ(f.*c.field, c.value);
        EXPECT_EQ(f.filterFlag, 7);
        EXPECT_EQ(f.volume, version == 102 ? 0.8f : 0.5f);
        EXPECT_EQ(f.slideChange, version == 100 ? 0.0f : 0.27f);
        EXPECT_EQ(f.jumpSpeed, version == 100 ? 0.0f : 0.55f);
        EXPECT_EQ(f.jumpAmount, version == 100 ? 0.0f : -0.33f);
    }
}

TEST_F(SoundFormTest, Version100KeepsTheCurrentValuesOfFieldsItLacks)
{
    std::string path = Write("old.sfs", MakeForm(100).bytes);
    SetFmFormDefaults();
    CurrentForm.slideChange = 0.5f;
    CurrentForm.jumpSpeed = 0.25f;
    CurrentForm.jumpAmount = 0.75f;
    ASSERT_TRUE(LoadFmForm(path.c_str()));
    EXPECT_EQ(CurrentForm.slideChange, 0.5f);
    EXPECT_EQ(CurrentForm.jumpSpeed, 0.25f);
    EXPECT_EQ(CurrentForm.jumpAmount, 0.75f);
}

TEST_F(SoundFormTest, BadVersionIsRefusedAndTheFormKept)
{
    for (int version : { 103, 99, 0 }) {
        SCOPED_TRACE(version);
        FormBytes f = MakeForm(102);
        f.Int(0, version);
        std::string path = Write("bad.sfs", f.bytes);
        SetFmFormDefaults();
        FmForm before = CurrentForm;
        bool loaded = true;
        std::string log = CaptureSoundLog([&] { loaded = LoadFmForm(path.c_str()); });
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log, "[ERROR] - Version reported by file (" + std::to_string(version) +
                           ") isn't 100, 101, or 102\n");
        EXPECT_TRUE(SameForm(before, CurrentForm));
    }
}

TEST_F(SoundFormTest, MissingFileAndUnwritablePathAreLogged)
{
    std::string missing = dir.path + "/none.sfs";
    bool result = true;
    std::string log = CaptureSoundLog([&] { result = LoadFmForm(missing.c_str()); });
    EXPECT_FALSE(result);
    EXPECT_EQ(log, "[ERROR] - " + missing + " was not accessible when loading FM form\n");

    std::string unwritable = dir.path + "/no/such/folder.sfs";
    log = CaptureSoundLog([&] { result = SaveFmForm(unwritable.c_str()); });
    EXPECT_FALSE(result);
    EXPECT_EQ(log, "[ERROR] - Couldn't save " + unwritable + "\n");

    // A file that opens but cannot take the bytes (a full disk): the loss shows when the
    // buffered bytes are flushed at close, and must not be reported as a saved form.
    log = CaptureSoundLog([&] { result = SaveFmForm("/dev/full"); });
    EXPECT_FALSE(result);
    EXPECT_EQ(log, "[ERROR] - Couldn't save /dev/full\n");
}

// Saving writes version 102 whatever was read, and loading it back gives the same form.
TEST_F(SoundFormTest, SaveWritesVersion102AndRoundTrips)
{
    std::string oldPath = Write("old.sfs", MakeForm(100).bytes);
    std::string newPath = dir.path + "/new.sfs";
    SetFmFormDefaults();
    ASSERT_TRUE(LoadFmForm(oldPath.c_str()));
    CurrentForm.waveShape = 7;  // loads and saves like any other; it only renders silence
    FmForm saved = CurrentForm;
    ASSERT_TRUE(SaveFmForm(newPath.c_str()));

    std::vector<unsigned char> bytes = ReadFileBytes(newPath);
    ASSERT_EQ(bytes.size(), 105u);
    EXPECT_EQ(bytes[0], 102);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    EXPECT_EQ(bytes[64], 7);  // filterFlag, one byte, leaving later floats unaligned
    float cutoff;
    memcpy(&cutoff, &bytes[69], 4);
    EXPECT_EQ(cutoff, 0.81f);

    SetFmFormDefaults();
    CurrentForm.jumpAmount = 0.9f;
    ASSERT_TRUE(LoadFmForm(newPath.c_str()));
    EXPECT_TRUE(SameForm(saved, CurrentForm));
}

// A short file still loads; the fields it does not reach keep their values.
TEST_F(SoundFormTest, ShortFileFillsOnlyWhatItHolds)
{
    FormBytes f = MakeForm(102);
    f.bytes.resize(30);  // ends inside duty
    std::string path = Write("short.sfs", f.bytes);
    SetFmFormDefaults();
    ASSERT_TRUE(LoadFmForm(path.c_str()));
    EXPECT_EQ(CurrentForm.volume, 0.8f);
    EXPECT_EQ(CurrentForm.slideChange, 0.27f);
    EXPECT_EQ(CurrentForm.duty, 0.0f);
    EXPECT_EQ(CurrentForm.sustain, 0.3f);
    EXPECT_EQ(CurrentForm.lowPassCutoff, 1.0f);
}

} // namespace

namespace {

// A form file is read up to SOUND_FORM_FILE_MAX_BYTES, trailing bytes and all; one byte more and
// it is refused whole, logged, the current form kept. A FIFO in its place is not waited on.
TEST_F(SoundFormTest, FilesOverTheSizeLimitAndNonFilesAreRefused)
{
    FormBytes form = MakeForm(102);
    std::vector<unsigned char> atLimit = form.bytes;
    atLimit.resize((size_t)SOUND_FORM_FILE_MAX_BYTES, 0xEE);
    std::vector<unsigned char> pastLimit = atLimit;
    pastLimit.push_back(0xEE);

    SetFmFormDefaults();
    EXPECT_TRUE(LoadFmForm(Write("at.sfs", atLimit).c_str()));
    EXPECT_EQ(CurrentForm.waveShape, WAVE_SAWTOOTH);

    SetFmFormDefaults();
    FmForm before = CurrentForm;
    std::string past = Write("past.sfs", pastLimit);
    bool loaded = true;
    std::string log = CaptureSoundLog([&] { loaded = LoadFmForm(past.c_str()); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log, "[ERROR] - " + past + " is over 4096 bytes, not loaded as an FM form\n");
    EXPECT_TRUE(SameForm(before, CurrentForm));

    alarm(20);   // a read that waits on the FIFO fails the test instead of hanging it
    std::string fifo = dir.path + "/fifo.sfs";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    log = CaptureSoundLog([&] { loaded = LoadFmForm(fifo.c_str()); });
    alarm(0);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log, "[ERROR] - " + fifo + " was not accessible when loading FM form\n");
}

}  // namespace
