"""Writes the sample medium's animation: a printer feeding a page, as an uncompressed 8-bit
AVI (the form the system's animation control plays without a codec).
    make_avi.py OUT.avi"""
import struct
import sys

W, H, FRAMES = 96, 72, 12
# Palette: 0 background (the control's transparent colour: the top-left pixel), then the
# maker's colours.
PALETTE = [(0xFF, 0xFF, 0xFF), (0x0B, 0x2A, 0x4A), (0x1F, 0x6F, 0x8B), (0xCF, 0xE6, 0xEF),
           (0xF4, 0xF4, 0xF4), (0x40, 0x40, 0x40), (0x2A, 0xC0, 0x40), (0xA0, 0xA0, 0xA0)]
BG, DARK, MID, LIGHT, PAPER, INK, LED, GREY = range(8)


def frame(n):
    px = [[BG] * W for _ in range(H)]

    def rect(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                px[y][x] = c

    feed = (n * 3) % 30  # how far the page has come out
    rect(30, 4, 66, 26 - 0, PAPER)          # paper waiting on the tray
    rect(30, 4, 66, 5, GREY)
    rect(12, 20, 84, 50, MID)               # printer body
    rect(12, 20, 84, 24, DARK)
    rect(16, 44, 80, 48, DARK)              # output slot
    rect(70, 28, 76, 32, LED if n % 4 < 2 else GREY)
    top = 46
    rect(28, top, 68, top + feed, PAPER)    # the page being printed
    for line in range(top + 3, top + feed - 1, 4):
        rect(32, line, 32 + 8 + (line * 7) % 24, line + 1, INK)
    rect(8, 50, 88, 54, DARK)               # stand
    return px


def dib(px):
    stride = (W + 3) & ~3
    rows = []
    for row in reversed(px):                # bottom-up
        rows.append(bytes(row) + b"\0" * (stride - W))
    return b"".join(rows)


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def lst(kind, *parts):
    body = kind + b"".join(parts)
    return b"LIST" + struct.pack("<I", len(body)) + body


def main(path):
    frames = [dib(frame(n)) for n in range(FRAMES)]
    size = len(frames[0])
    usec = 100000  # 10 frames a second
    avih = struct.pack("<14I", usec, size * 10, 0, 0x10, FRAMES, 0, 1, size, W, H, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIII4h", b"vids", b"DIB ", 0, 0, 0, 0, 1, 10, 0, FRAMES, size,
                       0xFFFFFFFF, 0, 0, 0, W, H)
    bih = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, size, 0, 0, 256, 256)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    pal += b"\0\0\0\0" * (256 - len(PALETTE))
    hdrl = lst(b"hdrl", chunk(b"avih", avih), lst(b"strl", chunk(b"strh", strh), chunk(b"strf", bih + pal)))
    movi_chunks, index, offset = [], [], 4  # offsets count from the "movi" fourcc
    for data in frames:
        c = chunk(b"00db", data)
        index.append(struct.pack("<4sIII", b"00db", 0x10, offset, len(data)))
        movi_chunks.append(c)
        offset += len(c)
    movi = lst(b"movi", *movi_chunks)
    body = b"AVI " + hdrl + movi + chunk(b"idx1", b"".join(index))
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main(sys.argv[1])
