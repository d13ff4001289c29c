// Helpers shared by the sound tests: scratch folders, file bytes, the log, form comparison.
#ifndef SOUND_TEST_UTIL_H
#define SOUND_TEST_UTIL_H

#include "shell/shell.h"
#include "sound/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct SoundTempDir {
    std::string path;
    SoundTempDir()
    {
        char name[] = "/tmp/briskvane_sound_XXXXXX";
        path = mkdtemp(name);
    }
    ~SoundTempDir() { std::filesystem::remove_all(path); }
};

// Runs with the working directory changed. The tests settle no asset folder, so AssetPath leaves
// "sfx/..." as named, relative to the working folder: the bank then reads the sfx/ of the folder
// given. (The game itself settles its asset folder at start-up: see install_layout.cpp.)
struct SoundWorkingDir {
    std::string previous;
    explicit SoundWorkingDir(const std::string &path)
    {
        previous = std::filesystem::current_path().string();
        std::filesystem::current_path(path);
    }
    ~SoundWorkingDir() { std::filesystem::current_path(previous); }
};

inline void WriteFileBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

inline std::vector<unsigned char> ReadFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// What the game's log printed while f ran (the log echoes every line to standard output).
// A closed log is silent, so the log goes to a scratch file rather than the working folder.
template <typename F>
std::string CaptureSoundLog(F f)
{
    if (!LogFile) LogFile = tmpfile();
    fflush(stdout);
    testing::internal::CaptureStdout();
    f();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Field by field, bit for bit (NaN fields compare equal to themselves).
inline bool SameForm(const FmForm &a, const FmForm &b)
{
#define SAME_FIELD(name) (memcmp(&a.name, &b.name, sizeof a.name) == 0)
    return SAME_FIELD(waveShape) && SAME_FIELD(volume) && SAME_FIELD(startFrequency) &&
           SAME_FIELD(frequencyFloor) && SAME_FIELD(slide) && SAME_FIELD(slideChange) &&
           SAME_FIELD(duty) && SAME_FIELD(dutySweep) && SAME_FIELD(vibratoDepth) &&
           SAME_FIELD(vibratoSpeed) && SAME_FIELD(vibratoDelay) && SAME_FIELD(attack) &&
           SAME_FIELD(sustain) && SAME_FIELD(decay) && SAME_FIELD(punch) &&
           SAME_FIELD(filterFlag) && SAME_FIELD(lowPassResonance) &&
           SAME_FIELD(lowPassCutoff) && SAME_FIELD(lowPassSweep) &&
           SAME_FIELD(highPassCutoff) && SAME_FIELD(highPassSweep) &&
           SAME_FIELD(phaserOffset) && SAME_FIELD(phaserSweep) && SAME_FIELD(repeatSpeed) &&
           SAME_FIELD(jumpSpeed) && SAME_FIELD(jumpAmount);
#undef SAME_FIELD
}

// Little-endian reads from a rendered WAV buffer.
inline uint32_t WavU32(const unsigned char *at)
{
    return (uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24;
}
inline int WavSample(const unsigned char *wav, int index)
{
    const unsigned char *at = wav + 44 + 2 * index;
    return (int16_t)(uint16_t)(at[0] | at[1] << 8);
}

#endif // SOUND_TEST_UTIL_H
