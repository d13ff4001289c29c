#!/usr/bin/env python3
"""Writes the picture fuzzer's seeds (fuzz/corpus/picture/): small PNGs of every colour type and
bit depth a PNG may hold, interlaced or not, with and without transparency and ancillary chunks,
so that the fuzzer starts from every branch of the decoder. Run from the repository's root."""
import os
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2))


def pack(values, bits):
    """One scanline of channel values at the given bit depth."""
    if bits >= 8:
        return b"".join(v.to_bytes(bits // 8, "big") for v in values)
    acc, count, out = 0, 0, bytearray()
    for v in values:
        acc = (acc << bits) | v
        count += bits
        if count == 8:
            out.append(acc)
            acc, count = 0, 0
    if count:
        out.append(acc << (8 - count))
    return bytes(out)


def png(width, height, depth, colour, channels, interlace=0, extra=b""):
    """A PNG whose pixels follow a simple pattern; interlaced pictures hold the seven passes."""
    def pixel(x, y):
        top = 16 if colour == 3 else 1 << depth   # a palette of 16 entries
        return [(x * 7 + y * 3 + c * 11) % min(top, 1 << depth) for c in range(channels)]

    passes = ADAM7 if interlace else ((0, 0, 1, 1),)
    raw = b""
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        if not xs:
            continue
        for y in range(y0, height, dy):
            raw += b"\x00" + pack([v for x in xs for v in pixel(x, y)], depth)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    out = "fuzz/corpus/picture"
    os.makedirs(out, exist_ok=True)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
    depths = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
    palette = chunk(b"PLTE", bytes(range(48)))
    for colour, bits_list in depths.items():
        for bits in bits_list:
            for interlace in (0, 1):
                extra = palette if colour == 3 else b""
                if colour == 3:
                    extra += chunk(b"tRNS", b"\x00\x80")
                elif colour == 0 and bits == 8:
                    extra += chunk(b"tRNS", b"\x00\x05")
                elif colour == 2 and bits == 8:
                    extra += chunk(b"tRNS", b"\x00\x01\x00\x02\x00\x03")
                data = png(5, 4, bits, colour, channels[colour], interlace, extra)
                name = "c%d_b%d_i%d.png" % (colour, bits, interlace)
                with open(os.path.join(out, name), "wb") as f:
                    f.write(data)
    # Ancillary chunks the decoder skips or reads: text, gamma, a private chunk.
    extra = (chunk(b"tEXt", b"Comment\x00seed") + chunk(b"gAMA", struct.pack(">I", 45455)) +
             chunk(b"prIv", b"\x01\x02\x03"))
    with open(os.path.join(out, "ancillary.png"), "wb") as f:
        f.write(png(3, 3, 8, 6, 4, 0, extra))
    # A font picture: magenta key around two glyphs.
    m, w = b"\xff\x00\xff\xff", b"\xff\xff\xff\xff"
    rows = [m * 7, m + w * 2 + m + w + m + m, m + w * 2 + m + w + m + m, m * 7]
    ihdr = struct.pack(">IIBBBBB", 7, 4, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(os.path.join(out, "font.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) +
                chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
