// Little-endian bytes and WAV files built chunk by chunk, for the tests that feed the wave
// reader files of their own making.
#ifndef WAV_BYTES_H
#define WAV_BYTES_H

#include <stdint.h>
#include <vector>

inline void Put32(std::vector<unsigned char> &out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out.push_back((unsigned char)(v >> (8 * i)));
}
inline void Put16(std::vector<unsigned char> &out, uint16_t v)
{
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}
inline void PutTag(std::vector<unsigned char> &out, const char *tag)
{
    for (int i = 0; i < 4; i++) out.push_back((unsigned char)tag[i]);
}

// A WAV file built chunk by chunk, each chunk's length field as given (so it may lie).
struct WavBuilder {
    std::vector<unsigned char> bytes;
    WavBuilder()
    {
        PutTag(bytes, "RIFF");
        Put32(bytes, 0);
        PutTag(bytes, "WAVE");
    }
    WavBuilder &Format(int tag, int channels, uint32_t rate, int bits, uint32_t claimed = 16)
    {
        PutTag(bytes, "fmt ");
        Put32(bytes, claimed);
        Put16(bytes, (uint16_t)tag);
        Put16(bytes, (uint16_t)channels);
        Put32(bytes, rate);
        Put32(bytes, rate * (uint32_t)(channels * bits / 8));
        Put16(bytes, (uint16_t)(channels * bits / 8));
        Put16(bytes, (uint16_t)bits);
        return *this;
    }
    WavBuilder &Chunk(const char *tag, uint32_t claimed, const std::vector<unsigned char> &body)
    {
        PutTag(bytes, tag);
        Put32(bytes, claimed);
        bytes.insert(bytes.end(), body.begin(), body.end());
        return *this;
    }
    WavBuilder &Data(const std::vector<unsigned char> &body) { return Chunk("data", (uint32_t)body.size(), body); }
    std::vector<unsigned char> Done()
    {
        std::vector<unsigned char> out = bytes;
        uint32_t riff = (uint32_t)out.size() - 8;
        for (int i = 0; i < 4; i++) out[4 + i] = (unsigned char)(riff >> (8 * i));
        return out;
    }
};

inline std::vector<unsigned char> Pcm16(const std::vector<int> &samples)
{
    std::vector<unsigned char> out;
    for (int s : samples) Put16(out, (uint16_t)(int16_t)s);
    return out;
}

#endif // WAV_BYTES_H
