// deflate.cpp — a small deterministic zlib compressor for the PNG writer.
//
// LZ77 over a 32 KiB window with hash chains, coded in one block with the fixed Huffman codes.
// It compresses pixel art well enough and, being our own, writes the same bytes everywhere.
#include "canvas.h"

#include <algorithm>

namespace {

// Turns bytes into a zlib stream by replacing repeats with length and distance pairs. ZlibCompress
// searches hash chains for an earlier copy, sends either PutMatch or PutLiteral to one BitWriter,
// and ends with the Adler-32 of the input. The writer holds fewer than 8 pending bits between
// calls, and values passed to Put must fit their bit count.
struct BitWriter {
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int count = 0;
    void Put(uint32_t value, int bits)  // least significant bit first
    {
        buffer |= value << count;
        count += bits;
        while (count >= 8) {
            bytes.push_back((uint8_t)buffer);
            buffer >>= 8;
            count -= 8;
        }
    }
    void PutHuffman(uint32_t code, int bits)  // Huffman codes go most significant bit first
    {
        uint32_t reversed = 0;
        for (int i = 0; i < bits; i++) reversed |= ((code >> i) & 1) << (bits - 1 - i);
        Put(reversed, bits);
    }
    void Flush()
    {
        if (count > 0) bytes.push_back((uint8_t)buffer);
        buffer = 0;
        count = 0;
    }
};

// The index plus 257 is the length symbol, and the entry is the shortest length it covers; the
// extra bits carry the rest.
const int LENGTH_BASE[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                             67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int DIST_BASE[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutLiteral(BitWriter &w, int symbol)
{
    if (symbol < 144) w.PutHuffman(0x30 + symbol, 8);
    else if (symbol < 256) w.PutHuffman(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.PutHuffman(symbol - 256, 7);
    else w.PutHuffman(0xC0 + symbol - 280, 8);
}

// Length 20 picks base 19 at index 12: symbol 269, then 1 in two extra bits. The length must be at
// least 3 and the distance at least 1, or the searches would run below index 0.
void PutMatch(BitWriter &w, int length, int distance)
{
    int l = 28;
    while (LENGTH_BASE[l] > length) l--;
    PutLiteral(w, 257 + l);
    if (LENGTH_EXTRA[l]) w.Put(length - LENGTH_BASE[l], LENGTH_EXTRA[l]);
    int d = 29;
    while (DIST_BASE[d] > distance) d--;
    w.PutHuffman(d, 5);
    if (DIST_EXTRA[d]) w.Put(distance - DIST_BASE[d], DIST_EXTRA[d]);
}

uint32_t Adler32(const std::vector<uint8_t> &data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t> &data)
{
    const int WINDOW = 32768, HASH_SIZE = 1 << 15, MAX_CHAIN = 96, MAX_LEN = 258;
    // head holds the newest position for each hash and prev, a ring indexed by position modulo the
    // window, the one before it; -1 ends a chain.
    std::vector<int> head(HASH_SIZE, -1), prev(WINDOW, -1);
    auto hashAt = [&](size_t i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (HASH_SIZE - 1);
    };
    auto insert = [&](size_t i) {
        // The last two positions have no three bytes to hash.
        if (i + 2 >= data.size()) return;
        int h = hashAt(i);
        prev[i % WINDOW] = head[h];
        head[h] = (int)i;
    };

    BitWriter w;
    w.bytes = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    w.Put(1, 1);             // the last (and only) block
    w.Put(1, 2);             // fixed Huffman codes
    size_t i = 0;
    while (i < data.size()) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < data.size()) {
            int candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && chain < MAX_CHAIN; chain++) {
                int dist = (int)(i - candidate);
                if (dist > WINDOW - 1) break;
                // The copy may run past i into bytes it is itself producing: a run of equal bytes
                // becomes one literal and a match at distance 1.
                int len = 0, limit = (int)std::min<size_t>(MAX_LEN, data.size() - i);
                while (len < limit && data[candidate + len] == data[i + len]) len++;
                // Chains run from newest to oldest, so a strict comparison keeps the nearest of
                // equally long matches, whose distance needs no more bits.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = dist;
                    if (len == limit) break;
                }
                int next = prev[candidate % WINDOW];
                if (next >= candidate) break;  // slot reused by a newer position
                candidate = next;
            }
        }
        if (bestLen >= 3) {
            PutMatch(w, bestLen, bestDist);
            // Positions inside the match are indexed too, so later matches can start there.
            for (int k = 0; k < bestLen; k++) insert(i + k);
            i += bestLen;
        } else {
            PutLiteral(w, data[i]);
            insert(i);
            i++;
        }
    }
    PutLiteral(w, 256);  // end of block
    // The checksum must start on a byte boundary, and it is stored highest byte first, unlike the
    // bit stream.
    w.Flush();
    uint32_t adler = Adler32(data);
    for (int s = 24; s >= 0; s -= 8) w.bytes.push_back((uint8_t)(adler >> s));
    return w.bytes;
}
