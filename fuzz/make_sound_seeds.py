#!/usr/bin/env python3
"""Writes the seeds of the sound fuzzers: fuzz/corpus/sound_form/ (forms of versions 100, 101
and 102 beside the game's own, which are copied from assets/sfx) and fuzz/corpus/wav/ (small
WAVs of every sample format SDL's reader takes, with extra chunks, odd sizes and a cut-off
end), so that each fuzzer starts from every branch of its reader. Run from the repository's
root."""
import math
import os
import struct

FORM_FIELDS_102 = ["volume", "startFrequency", "frequencyFloor", "slide", "slideChange",
                   "duty", "dutySweep", "vibratoDepth", "vibratoSpeed", "vibratoDelay",
                   "attack", "sustain", "decay", "punch"]
FORM_TAIL = ["lowPassResonance", "lowPassCutoff", "lowPassSweep", "highPassCutoff",
             "highPassSweep", "phaserOffset", "phaserSweep", "repeatSpeed", "jumpSpeed",
             "jumpAmount"]


def form(version, shape, values):
    head = [f for f in FORM_FIELDS_102 if not (version < 102 and f == "volume")
            and not (version == 100 and f == "slideChange")]
    tail = [f for f in FORM_TAIL if not (version == 100 and f.startswith("jump"))]
    out = struct.pack("<ii", version, shape)
    out += b"".join(struct.pack("<f", values.get(f, 0.0)) for f in head)
    out += bytes([values.get("filterFlag", 0)])
    out += b"".join(struct.pack("<f", values.get(f, 0.0)) for f in tail)
    return out


def chunk(kind, data):
    pad = b"\0" if len(data) % 2 else b""
    return kind + struct.pack("<I", len(data)) + data + pad


def wav(fmt, data, extra=b""):
    body = b"WAVE" + chunk(b"fmt ", fmt) + extra + chunk(b"data", data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt(tag, channels, rate, bits, align=None, extension=b""):
    align = align or channels * bits // 8
    out = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    if extension or tag not in (1, 3):
        out += struct.pack("<H", len(extension)) + extension
    return out


def tone(frames, channels, scale, offset=0):
    return [int(offset + scale * math.sin(i * 0.3 + c)) for i in range(frames) for c in range(channels)]


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def forms():
    d = "fuzz/corpus/sound_form"
    base = {"volume": 0.5, "startFrequency": 0.3, "sustain": 0.3, "decay": 0.4, "lowPassCutoff": 1.0}
    write(d, "v100_default.sfs", form(100, 0, base))
    write(d, "v101_slide_floor.sfs", form(101, 1, dict(base, slide=-0.3, frequencyFloor=0.2,
                                                       slideChange=0.1)))
    write(d, "v102_noise_filters.sfs", form(102, 3, dict(base, lowPassCutoff=0.4, lowPassResonance=0.5,
                                                         lowPassSweep=-0.2, highPassCutoff=0.1,
                                                         highPassSweep=0.3, phaserOffset=-0.2,
                                                         phaserSweep=0.1)))
    write(d, "v102_sine_vibrato_repeat.sfs", form(102, 2, dict(base, vibratoDepth=0.5, vibratoSpeed=0.4,
                                                               repeatSpeed=0.6, jumpSpeed=0.5,
                                                               jumpAmount=-0.4, punch=0.8)))
    write(d, "v102_square_duty.sfs", form(102, 0, dict(base, duty=0.6, dutySweep=-0.5, attack=0.1)))
    write(d, "v102_short.sfs", form(102, 0, base)[:30])


def wavs():
    d = "fuzz/corpus/wav"
    pcm16 = struct.pack("<64h", *tone(32, 2, 12000))
    write(d, "pcm16_stereo.wav", wav(fmt(1, 2, 44100, 16), pcm16))
    write(d, "pcm8_mono_22050.wav", wav(fmt(1, 1, 22050, 8), bytes(tone(48, 1, 100, 128))))
    write(d, "pcm24_mono_48000.wav", wav(fmt(1, 1, 48000, 24),
                                         b"".join(struct.pack("<i", v)[:3] for v in tone(40, 1, 3e6))))
    write(d, "pcm32_mono.wav", wav(fmt(1, 1, 44100, 32), struct.pack("<40i", *tone(40, 1, 1e9))))
    floats = [0.5 * math.sin(i * 0.2) for i in range(40)] + [1.5, -2.0, float("inf"), float("nan")]
    write(d, "float32_mono.wav", wav(fmt(3, 1, 32000, 32), struct.pack("<44f", *floats)))
    write(d, "alaw_mono_8000.wav", wav(fmt(6, 1, 8000, 8), bytes(range(0, 256, 5))))
    write(d, "mulaw_mono_8000.wav", wav(fmt(7, 1, 8000, 8), bytes(range(255, 0, -5))))
    # IMA ADPCM: one block of 4 header bytes and 4 bytes of nibbles per channel, 9 frames.
    ima = fmt(0x11, 1, 11025, 4, align=8, extension=struct.pack("<H", 9))
    write(d, "ima_adpcm_mono.wav", wav(ima, struct.pack("<hBB", 0, 10, 0) + bytes([0x17, 0x9a, 0x3c, 0xf1]),
                                       extra=chunk(b"fact", struct.pack("<I", 9))))
    # MS ADPCM: the seven standard coefficient pairs, one block of a 7-byte header, 4 frames more.
    coefficients = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
    ext = struct.pack("<HH", 4, 7) + b"".join(struct.pack("<hh", a, b) for a, b in coefficients)
    ms = fmt(2, 1, 22050, 4, align=9, extension=ext)
    write(d, "ms_adpcm_mono.wav", wav(ms, struct.pack("<Bhhh", 1, 16, 100, 50) + bytes([0x12, 0xef])))
    # WAVE_FORMAT_EXTENSIBLE holding 16-bit PCM.
    guid = struct.pack("<IHH", 1, 0x0000, 0x0010) + bytes([0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71])
    extensible = fmt(0xFFFE, 1, 44100, 16, extension=struct.pack("<HI", 16, 4) + guid)
    write(d, "extensible_pcm16.wav", wav(extensible, struct.pack("<20h", *tone(20, 1, 8000))))
    # A list chunk of odd size (so padded) before the data, and a file cut inside its data.
    listed = wav(fmt(1, 1, 44100, 16), struct.pack("<16h", *tone(16, 1, 5000)),
                 extra=chunk(b"LIST", b"INFOISFT\x05\0\0\0sfx!\0"))
    write(d, "list_chunk_odd.wav", listed)
    write(d, "cut_in_data.wav", wav(fmt(1, 1, 44100, 16), struct.pack("<16h", *tone(16, 1, 5000)))[:-9])


forms()
wavs()
