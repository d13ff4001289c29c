// The game's sound bank played through the real backend's audio device, captured with SDL's
// disk audio driver: what a speaker would get is the bank's wave at its volume, on both channels.
#include "platform_hooks.h"
#include "raylib.h"
#include "sound/sound.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string SoundE2eAssets = std::string(BRISKVANE_SOURCE_DIR) + "/assets";

std::vector<int16_t> SoundE2eReadShorts(const std::string &path, size_t skipBytes)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> shorts;
    for (size_t i = skipBytes; i + 1 < bytes.size(); i += 2) {
        shorts.push_back((int16_t)(uint16_t)((unsigned char)bytes[i] | (unsigned char)bytes[i + 1] << 8));
    }
    return shorts;
}

// Index of the first frame whose left sample is not silent, or -1.
long SoundE2eFirstSound(const std::vector<int16_t> &stereo)
{
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        if (stereo[i] != 0) return (long)(i / 2);
    }
    return -1;
}

// The capture folder and the disk driver's setting go away however the test ends, a failed
// assertion included.
struct SoundE2eCleanUp {
    std::string folder;
    ~SoundE2eCleanUp()
    {
        if (IsAudioDeviceReady()) CloseAudioDevice();
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST(SoundE2e, ConfirmSoundReachesTheDeviceAtItsVolume)
{
    char folder[] = "/tmp/briskvane_sound_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    SoundE2eCleanUp cleanUp{ folder };
    std::string capture = std::string(folder) + "/device.raw";

    // The disk driver writes every buffer the device plays to a file, in real time.
    if (IsAudioDeviceReady()) CloseAudioDevice();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());

    std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(SoundE2eAssets);
    SeedRng(99);
    LoadSoundBank();
    std::filesystem::current_path(previous);
    ASSERT_GT(SoundBank[SFX_CONFIRM].frameCount, 0u);

    PlaySound(SoundBank[SFX_CONFIRM]);
    // Wait for the mixer to hand over the sound's last frames rather than for a fixed time, so
    // that a busy machine cannot cut the capture short; closing the device lets the buffer that
    // holds them reach the file first.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (IsSoundPlaying(SoundBank[SFX_CONFIRM]) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(IsSoundPlaying(SoundBank[SFX_CONFIRM])) << "the device never played the sound out";
    CloseAudioDevice();
    unsetenv("SDL_DISKAUDIOFILE");

    std::vector<int16_t> played = SoundE2eReadShorts(capture, 0);
    std::vector<int16_t> wave = SoundE2eReadShorts(SoundE2eAssets + "/sfx/081.wav", 44);
    ASSERT_EQ(wave.size(), SoundBank[SFX_CONFIRM].frameCount);
    long heard = SoundE2eFirstSound(played);
    ASSERT_GE(heard, 0) << "nothing but silence reached the device";
    // The wave opens quietly, so its first audible frame is not its first frame: line the two up
    // where they differ least, within a few frames of the first sound.
    size_t frames = wave.size();
    long start = -1;
    double bestError = 1e18;
    for (long at = heard - 32; at <= heard; at++) {
        if (at < 0 || (size_t)at + frames > played.size() / 2) continue;
        double error = 0;
        for (size_t i = 0; i < 2000 && i < frames; i++) {
            error += std::abs(played[2 * (at + i)] - wave[i] * 0.3);
        }
        if (error < bestError) { bestError = error; start = at; }
    }
    ASSERT_GE(start, 0) << "the capture ends before the sound does";
    for (size_t i = 0; i < frames; i++) {
        double expected = wave[i] * 0.3;
        ASSERT_NEAR(played[2 * (start + i)], expected, 2.0) << i;
        ASSERT_EQ(played[2 * (start + i) + 1], played[2 * (start + i)]) << i;
    }
}

} // namespace
