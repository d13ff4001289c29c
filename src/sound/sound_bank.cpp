// sound_bank.cpp — the 256 sounds that game events play, built once at start-up.
//
// Slot i is synthesized from "sfx/%03d.sfs" when that file exists; slots 80 and 81 are then
// taken by two recorded WAV files. A slot without a file stays an empty sound, which plays
// nothing, so a missing sfx folder leaves a silent but working game.
#include "sound/sound.h"

#include "shared/shared.h"

#include <cstdio>
#include <sys/stat.h>

Sound SoundBank[SOUND_BANK_SLOTS];

// The recorded sounds, loaded over whatever the scan put in their slots.
static const struct { int slot; const char *path; } RecordedSounds[] = {
    { SFX_YO_BLOCK_DOWN, "sfx/080.wav" },
    { SFX_CONFIRM, "sfx/081.wav" },
};

// Load-time volumes, in the order they are applied (all at pitch 1.0).
static const struct { int slot; float volume; } LoadVolumes[] = {
    { SFX_ENEMY_DOWN, 0.15f },
    { SFX_CONTAINER_BURST, 0.3f },
    { SFX_CONTAINER_LAUNCH, 0.3f },
    { SFX_BOMBER_DOWN, 0.3f },
    { SFX_YO_BLOCK_DOWN, 0.3f },
    { SFX_CONFIRM, 0.3f },
    { SFX_SHOT, 0.3f },
    { SFX_GAME_END, 0.3f },
    { SFX_MENU_MOVE, 0.3f },
    { 201, 0.3f },  // rendered and set up, though no event plays it
};

static bool FormFileExists(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

void LoadSoundBank(void)
{
    for (int slot = 0; slot < SOUND_BANK_SLOTS; slot++) {
        char name[16] = { 0 };
        snprintf(name, sizeof name, "sfx/%03d.sfs", slot);
        const char *path = AssetPath(name);
        if (!FormFileExists(path)) continue;
        SetFmFormDefaults();
        LoadFmForm(path);  // a refused file renders the defaults; the reader has logged why
        SoundBank[slot] = RenderFormToSound();
    }
    for (const auto &recorded : RecordedSounds) {
        UnloadSound(SoundBank[recorded.slot]);  // a form of the same number, rendered for nothing
        SoundBank[recorded.slot] = LoadSound(AssetPath(recorded.path));
    }
    for (const auto &setting : LoadVolumes) {
        set_sound(setting.slot, 1.0f, setting.volume);
    }
}

void set_sound(int slot, float pitch, float volume)
{
    if (slot < 0 || slot >= SOUND_BANK_SLOTS) {
        LogMessage("Slot %d OOB in %s", slot, "set_sound");
        return;
    }
    if (volume > 0.0f) SetSoundVolume(SoundBank[slot], volume);
    if (pitch > 0.0f) SetSoundPitch(SoundBank[slot], pitch);
}
