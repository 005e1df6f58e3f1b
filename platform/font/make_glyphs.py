#!/usr/bin/env python3
"""Turns the console fonts into the glyph tables of text in graphics mode.

Reads PSF1 or PSF2 fonts (gzip-compressed, with a Unicode table) and writes a
C++ file with one table per character cell size, for the printable ASCII
characters 32..126. A row is a 16-bit number whose bit 15 is the leftmost pixel.

  8x16  Terminus 16 (mode 11)
  8x14  Terminus 14 (mode 9)
  9x14  Terminus 14 with a blank ninth column (mode 3)
  8x8   Spleen 5x8, its letters centred in the cell (mode 8); without Spleen, Terminus 16
        with each pair of rows merged

usage: make_glyphs.py OUTPUT TERMINUS16 TERMINUS14 [SPLEEN8]
"""

import gzip
import struct
import sys

FIRST, LAST = 32, 126


def read_psf(path):
    """Returns (width, height, {code point: rows}) with rows as ints, MSB left."""
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        width, size, offset = 8, height, 4
        has_table = bool(mode & 0x06)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, offset, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        has_table = bool(flags & 0x01)
    else:
        sys.exit(f"{path}: not a PSF font")
    if not has_table:
        sys.exit(f"{path}: no Unicode table")
    stride = (width + 7) // 8
    glyphs = []
    for i in range(count):
        start = offset + i * size
        rows = []
        for y in range(height):
            raw = int.from_bytes(data[start + y * stride:start + (y + 1) * stride], "big")
            rows.append(raw >> (stride * 8 - width))
        glyphs.append(rows)
    table = data[offset + count * size:]
    return width, height, unicode_map(table, glyphs, data[:2] == b"\x36\x04")


def unicode_map(table, glyphs, psf1):
    """Maps each single code point of the table to its glyph's rows."""
    chars = {}
    glyph, pos, in_sequence = 0, 0, False
    while glyph < len(glyphs) and pos < len(table):
        if psf1:
            value = struct.unpack_from("<H", table, pos)[0]
            pos += 2
            end, sequence = value == 0xFFFF, value == 0xFFFE
        else:
            value = table[pos]
            end, sequence = value == 0xFF, value == 0xFE
            if not end and not sequence:
                length = 1 if value < 0x80 else 2 if value < 0xE0 else 3 if value < 0xF0 else 4
                value = ord(table[pos:pos + length].decode("utf-8"))
                pos += length
            else:
                pos += 1
        if end:
            glyph, in_sequence = glyph + 1, False
        elif sequence:
            in_sequence = True
        elif not in_sequence:
            chars.setdefault(value, glyphs[glyph])
    return chars


def ascii_glyphs(font):
    width, height, chars = font
    missing = [c for c in range(FIRST, LAST + 1) if c not in chars]
    if missing:
        sys.exit(f"font lacks characters {missing}")
    return width, height, [chars[c] for c in range(FIRST, LAST + 1)]


def placed(glyphs, width, cell_width, shift):
    """Rows moved into a cell of cell_width columns, `shift` blank columns on the left."""
    return [[row << (cell_width - width - shift) for row in rows] for rows in glyphs]


def centred(font, cell_width, cell_height):
    """The glyphs centred in the cell, by the ink of the letters and digits."""
    width, height, glyphs = ascii_glyphs(font)
    ink = 0
    for code, rows in zip(range(FIRST, LAST + 1), glyphs):
        if chr(code).isalnum():
            for row in rows:
                ink |= row
    left = next(x for x in range(width) if ink >> (width - 1 - x) & 1)
    right = next(x for x in reversed(range(width)) if ink >> (width - 1 - x) & 1)
    shift = (cell_width - (right - left + 1)) // 2 - left
    top = (cell_height - height) // 2
    cells = []
    for rows in glyphs:
        moved = [row << (cell_width - width) >> shift if shift >= 0
                 else row << (cell_width - width) << -shift for row in rows]
        cells.append([0] * top + moved + [0] * (cell_height - height - top))
    return cells


def merged_pairs(font):
    """Halves the height by merging each pair of rows (the fallback 8x8 face)."""
    _, height, glyphs = ascii_glyphs(font)
    return [[rows[2 * y] | rows[2 * y + 1] for y in range(height // 2)] for rows in glyphs]


def table(name, cell_width, cells):
    lines = [f"const std::uint16_t {name}[{LAST - FIRST + 1}][{len(cells[0])}] = {{"]
    for code, rows in zip(range(FIRST, LAST + 1), cells):
        shifted = ", ".join(f"0x{row << (16 - cell_width):04X}" for row in rows)
        shown = "backslash" if code == 92 else chr(code)
        lines.append(f"    {{{shifted}}},  // {shown}")
    lines.append("};")
    return "\n".join(lines)


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    output, terminus16, terminus14 = sys.argv[1:4]
    spleen8 = sys.argv[4] if len(sys.argv) == 5 else None
    t16 = read_psf(terminus16)
    t14 = read_psf(terminus14)
    w16, _, g16 = ascii_glyphs(t16)
    w14, _, g14 = ascii_glyphs(t14)
    if spleen8:
        cells8, source8 = centred(read_psf(spleen8), 8, 8), "Spleen 5x8 (BSD-2-Clause, LICENSE-Spleen.txt)"
    else:
        cells8, source8 = merged_pairs(t16), "Terminus 16, rows merged in pairs"
    parts = [
        "// Generated by platform/font/make_glyphs.py; do not edit.",
        "// Glyphs of the printable ASCII characters, bit 15 the leftmost pixel.",
        "// 8x16, 8x14 and 9x14 come from Terminus Font (SIL Open Font License 1.1,",
        "// platform/font/LICENSE-Terminus.txt) as Debian's console-setup-linux ships it;",
        f"// 8x8 from {source8}.",
        '#include "platform/font_glyphs.h"',
        "",
        "namespace platform::glyphs {",
        "",
        table("cell8x16", 8, placed(g16, w16, 8, 0)),
        "",
        table("cell8x14", 8, placed(g14, w14, 8, 0)),
        "",
        table("cell9x14", 9, placed(g14, w14, 9, 0)),
        "",
        table("cell8x8", 8, cells8),
        "",
        "}  // namespace platform::glyphs",
        "",
    ]
    with open(output, "w", encoding="ascii") as out:
        out.write("\n".join(parts))


if __name__ == "__main__":
    main()
