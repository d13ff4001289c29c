// The sound bank: what start-up loads into the 256 slots, the load-time settings, set_sound,
// and the sounds reaching the mixer.
#include "platform_hooks.h"
#include "sound/sound.h"
#include "sound_test_util.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string GameAssets = std::string(BRISKVANE_SOURCE_DIR) + "/assets";

// The slots the game's events play, with the volume the bank gives them at load.
struct EventSlot {
    int slot;
    float volume;
};
const EventSlot EventSlots[] = {
    { SFX_ENEMY_DOWN, 0.15f }, { SFX_CONTAINER_BURST, 0.3f }, { SFX_CONTAINER_LAUNCH, 0.3f },
    { SFX_BOMBER_DOWN, 0.3f }, { SFX_YO_BLOCK_DOWN, 0.3f },   { SFX_CONFIRM, 0.3f },
    { SFX_SHOT, 0.3f },        { SFX_GAME_END, 0.3f },        { SFX_MENU_MOVE, 0.3f },
    { 201, 0.3f },
};

// Frames of a 16-bit mono WAV file written by sox (a plain 44-byte header).
unsigned int WavFileFrames(const std::string &path)
{
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    return bytes.size() < 44 ? 0 : WavU32(bytes.data() + 40) / 2;
}

// Renders one of the game's forms the way the bank does and returns its WAV buffer.
std::vector<unsigned char> RenderGameForm(int number)
{
    char path[64];
    snprintf(path, sizeof path, "%s/sfx/%03d.sfs", GameAssets.c_str(), number);
    SetFmFormDefaults();
    EXPECT_TRUE(LoadFmForm(path));
    unsigned char *wav = nullptr;
    int size = RenderFormToWav(&wav);
    std::vector<unsigned char> bytes(wav, wav + size);
    free(wav);
    return bytes;
}

class SoundBankTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!IsAudioDeviceReady()) InitAudioDevice();
        ASSERT_TRUE(IsAudioDeviceReady());
        for (Sound &sound : SoundBank) {
            if (sound.stream.buffer) UnloadSound(sound);
            sound = Sound{};
        }
        SeedRng(2024);
        HookStartSoundRecording();
        HookClearRecordedPlays();
    }
    std::string LoadBankIn(const std::string &folder)
    {
        SoundWorkingDir in(folder);
        return CaptureSoundLog([] { LoadSoundBank(); });
    }
    const RecordedPlay &PlayAndRecord(int slot)
    {
        HookStartSoundRecording();
        HookClearRecordedPlays();
        PlaySound(SoundBank[slot]);
        EXPECT_EQ(HookRecordedPlays().size(), 1u);
        return HookRecordedPlays().back();
    }
};

// Without an sfx folder every slot is an empty sound; every call still works and every event
// plays silence.
TEST_F(SoundBankTest, NoSfxFolderLeavesEmptySoundsAndSilence)
{
    SoundTempDir empty;
    std::string log = LoadBankIn(empty.path);
    EXPECT_EQ(log.find("buffer size"), std::string::npos);
    for (int slot = 0; slot < SOUND_BANK_SLOTS; slot++) {
        EXPECT_EQ(SoundBank[slot].frameCount, 0u) << slot;
        EXPECT_EQ(SoundBank[slot].stream.buffer, nullptr) << slot;
    }
    for (const EventSlot &e : EventSlots) {
        set_sound(e.slot, 1.0f, 0.5f);
        EXPECT_EQ(PlayAndRecord(e.slot).frameCount, 0u) << e.slot;
    }
    std::vector<short> mixed(2 * 512, 1);
    HookMixAudio(mixed.data(), 512);
    for (short s : mixed) ASSERT_EQ(s, 0);
}

// The committed forms and recordings fill the slots the game plays, at their load volumes.
TEST_F(SoundBankTest, GameAssetsFillTheEventSlots)
{
    std::string log = LoadBankIn(GameAssets);
    const int forms[] = { 10, 14, 15, 17, 82, 83, 200, 201 };
    size_t renders = 0;
    for (size_t at = log.find("buffer size = "); at != std::string::npos;
         at = log.find("buffer size = ", at + 1)) {
        renders++;
    }
    EXPECT_EQ(renders, std::size(forms));
    for (int number : forms) {
        SCOPED_TRACE(number);
        std::vector<unsigned char> wav = RenderGameForm(number);
        EXPECT_EQ(SoundBank[number].frameCount, WavU32(wav.data() + 40) / 2);
    }
    EXPECT_EQ(SoundBank[SFX_YO_BLOCK_DOWN].frameCount, WavFileFrames(GameAssets + "/sfx/080.wav"));
    EXPECT_EQ(SoundBank[SFX_CONFIRM].frameCount, WavFileFrames(GameAssets + "/sfx/081.wav"));
    EXPECT_GT(SoundBank[SFX_YO_BLOCK_DOWN].frameCount, 0u);
    EXPECT_GT(SoundBank[SFX_CONFIRM].frameCount, 0u);
    EXPECT_EQ(SoundBank[0].frameCount, 0u);
    EXPECT_EQ(SoundBank[255].frameCount, 0u);

    for (const EventSlot &e : EventSlots) {
        SCOPED_TRACE(e.slot);
        const RecordedPlay &play = PlayAndRecord(e.slot);
        EXPECT_GT(play.frameCount, 0u);
        EXPECT_FLOAT_EQ(play.volume, e.volume);
        EXPECT_FLOAT_EQ(play.pitch, 1.0f);
    }
}

// A recorded sound replaces the form of the same number; a refused form renders the defaults.
TEST_F(SoundBankTest, RecordingReplacesFormAndRefusedFormSoundsTheDefault)
{
    SoundTempDir dir;
    std::filesystem::create_directory(dir.path + "/sfx");
    std::filesystem::copy_file(GameAssets + "/sfx/017.sfs", dir.path + "/sfx/080.sfs");
    std::filesystem::copy_file(GameAssets + "/sfx/081.wav", dir.path + "/sfx/080.wav");
    WriteFileBytes(dir.path + "/sfx/005.sfs", { 103, 0, 0, 0, 1, 0, 0, 0 });
    int soundsBefore = HookLoadedSoundCount();
    std::string log = LoadBankIn(dir.path);
    // Two sounds stay loaded: slot 5's and the recording. The form rendered for slot 80 is
    // unloaded when the recording replaces it, not left in the mixer for the program's life.
    EXPECT_EQ(HookLoadedSoundCount() - soundsBefore, 2);
    EXPECT_NE(log.find("[ERROR] - Version reported by file (103) isn't 100, 101, or 102\n"),
              std::string::npos);
    EXPECT_EQ(SoundBank[5].frameCount, 25003u);
    EXPECT_EQ(SoundBank[SFX_YO_BLOCK_DOWN].frameCount, WavFileFrames(GameAssets + "/sfx/081.wav"));
    EXPECT_EQ(SoundBank[SFX_CONFIRM].frameCount, 0u);
}

TEST_F(SoundBankTest, SetSoundRefusesSlotsOutsideTheBank)
{
    LoadBankIn(GameAssets);
    for (int slot : { 256, -1 }) {
        std::string log = CaptureSoundLog([&] { set_sound(slot, 2.0f, 0.9f); });
        EXPECT_EQ(log, "Slot " + std::to_string(slot) + " OOB in set_sound\n");
    }
    for (int slot : { 0, 255, (int)SFX_MENU_MOVE }) {
        const RecordedPlay &play = PlayAndRecord(slot);
        EXPECT_NE(play.volume, 0.9f);
        EXPECT_NE(play.pitch, 2.0f);
    }
}

// A value of 0 or below leaves that property as it was.
TEST_F(SoundBankTest, SetSoundChangesOnlyPositiveValues)
{
    LoadBankIn(GameAssets);
    set_sound(SFX_ENEMY_DOWN, 0.75f + RandomInt(50) / 100.0f, -1.0f);
    const RecordedPlay &first = PlayAndRecord(SFX_ENEMY_DOWN);
    EXPECT_FLOAT_EQ(first.volume, 0.15f);
    EXPECT_GE(first.pitch, 0.75f);
    EXPECT_LE(first.pitch, 1.25f);
    float pitch = first.pitch;
    set_sound(SFX_ENEMY_DOWN, 0.0f, 0.4f);
    const RecordedPlay &second = PlayAndRecord(SFX_ENEMY_DOWN);
    EXPECT_FLOAT_EQ(second.volume, 0.4f);
    EXPECT_FLOAT_EQ(second.pitch, pitch);
}

// A played sound reaches the mixer as its wave at its volume, on both channels.
TEST_F(SoundBankTest, PlayedSoundMixesAsItsWaveAtItsVolume)
{
    LoadBankIn(GameAssets);
    std::vector<unsigned char> wav = RenderGameForm(SFX_MENU_MOVE);  // no noise: same samples
    int frames = (int)WavU32(wav.data() + 40) / 2;
    ASSERT_EQ((int)SoundBank[SFX_MENU_MOVE].frameCount, frames);

    PlaySound(SoundBank[SFX_MENU_MOVE]);
    std::vector<short> mixed(2 * (frames + 256));
    HookMixAudio(mixed.data(), frames + 256);
    int loud = 0;
    for (int i = 0; i < frames; i++) {
        double expected = WavSample(wav.data(), i) * 0.3;
        ASSERT_NEAR(mixed[2 * i], expected, 2.0) << i;
        ASSERT_EQ(mixed[2 * i + 1], mixed[2 * i]) << i;
        if (std::fabs(expected) > 1000) loud++;
    }
    EXPECT_GT(loud, frames / 2);
    for (int i = frames; i < frames + 256; i++) ASSERT_EQ(mixed[2 * i], 0) << i;
}

} // namespace
