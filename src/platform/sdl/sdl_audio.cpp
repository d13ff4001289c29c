// sdl_audio.cpp — the sdl backend's audio device: 44,100 Hz stereo 16-bit, fed by the core's mixer.
//
// SDL calls the callback on its own thread whenever the device needs samples. The callback
// only runs the mixer over the buffer it is given: it never allocates and holds the device
// lock just while the mixer runs, so the game's PlaySound waits at most one buffer's mixing.
#include "backend.h"

#include <SDL.h>

#include <stdio.h>
#include <string.h>

static const int AUDIO_SAMPLE_RATE = 44100;
static const int AUDIO_BUFFER_FRAMES = 1024;  // about 23 ms: short enough for sound effects

static SDL_AudioDeviceID audioDevice = 0;
static void (*audioMix)(short *stereo, int frames) = nullptr;

// Fills every byte SDL asks for: silence first, so a partial mix can never leave noise.
static void AudioCallback(void *userData, Uint8 *stream, int length)
{
    (void)userData;
    memset(stream, 0, (size_t)length);
    if (audioMix) audioMix((short *)stream, length / (int)(2 * sizeof(short)));
}

bool BackendOpenAudio(void (*mix)(short *stereo, int frames))
{
    if (audioDevice) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        printf("INFO: AUDIO: No audio driver: %s\n", SDL_GetError());  // the core warns
        return false;
    }
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = AUDIO_BUFFER_FRAMES;
    want.callback = AudioCallback;
    audioMix = mix;
    // No changes allowed: SDL converts to whatever the hardware takes, the mixer never sees it.
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audioDevice) {
        printf("INFO: AUDIO: No audio device: %s\n", SDL_GetError());  // the core warns
        audioMix = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    printf("INFO: AUDIO: Device opened (%s): %d Hz, 2 channels, 16 bit, %d frames a buffer\n",
           SDL_GetCurrentAudioDriver(), have.freq, have.samples);
    SDL_PauseAudioDevice(audioDevice, 0);
    return true;
}

void BackendLockAudio(void)
{
    if (audioDevice) SDL_LockAudioDevice(audioDevice);
}

void BackendUnlockAudio(void)
{
    if (audioDevice) SDL_UnlockAudioDevice(audioDevice);
}

void BackendCloseAudio(void)
{
    if (!audioDevice) return;
    SDL_CloseAudioDevice(audioDevice);
    audioDevice = 0;
    audioMix = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
