#!/usr/bin/env python3
"""The letter widths TextMeasure.cpp estimates texts with, read from the
Liberation faces the views draw in (the stand-ins for the layouts' families):

    font-widths.py [FONT-FOLDER]

prints one table a face, in thousandths of the point size, as TextMeasure.cpp
holds them. A letter with an accent is as wide as the letter without, and the
full stop and comma as wide as the space, in these faces: the script checks it.
"""
import pathlib
import struct
import sys

FACES = {"kSerifBold": "LiberationSerif-Bold.ttf", "kSerifItalic": "LiberationSerif-Italic.ttf",
         "kSansBold": "LiberationSans-Bold.ttf"}
ACCENTS = {"a": "á", "e": "é", "i": "í", "o": "óöő", "u": "úüű",
           "A": "Á", "E": "É", "I": "Í", "O": "ÓÖŐ", "U": "ÚÜŰ"}


def advance_widths(path):
    """Advance width of each character the face maps, in thousandths of the em."""
    data = path.read_bytes()
    tables = {}
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = offset
    units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
    hmtx = tables["hmtx"]
    advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
    cmap = tables["cmap"]
    glyphs = {}
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        if (platform, encoding) != (3, 1):
            continue
        sub = cmap + offset
        assert struct.unpack(">H", data[sub:sub + 2])[0] == 4, "a Unicode map of format 4"
        size = struct.unpack(">H", data[sub + 6:sub + 8])[0]
        count = size // 2
        ends = struct.unpack(f">{count}H", data[sub + 14:sub + 14 + size])
        starts = struct.unpack(f">{count}H", data[sub + 16 + size:sub + 16 + 2 * size])
        deltas = struct.unpack(f">{count}h", data[sub + 16 + 2 * size:sub + 16 + 3 * size])
        ranges_at = sub + 16 + 3 * size
        ranges = struct.unpack(f">{count}H", data[ranges_at:ranges_at + size])
        for s in range(count):
            for c in range(starts[s], ends[s] + 1):
                if ranges[s] == 0:
                    glyph = (c + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                glyphs[c] = glyph
    return lambda ch: round(advances[min(glyphs.get(ord(ch), 0), metrics - 1)] * 1000 / units)


def main(argv):
    folder = pathlib.Path(argv[1] if len(argv) > 1 else "/usr/share/fonts/truetype/liberation")
    for name, file in FACES.items():
        width = advance_widths(folder / file)
        for plain, accented in ACCENTS.items():
            assert all(width(a) == width(plain) for a in accented), (file, plain)
        assert width(".") == width(",") == width(" "), file
        marks = {width(m) for m in ":;-()!"}
        assert len(marks) == 1, file
        lower = ", ".join(str(width(c)) for c in "abcdefghijklmnopqrstuvwxyz")
        upper = ", ".join(str(width(c)) for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
        print(f"constexpr Widths {name}{{{{{lower}}},\n"
              f"                             {{{upper}}},\n"
              f"                             {width(' ')}, {marks.pop()}, {width('?')}, "
              f"{width(chr(34))}, {width('0')}}};")


if __name__ == "__main__":
    main(sys.argv)
