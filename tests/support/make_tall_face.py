#!/usr/bin/env python3
"""Writes a copy of DejaVu Sans whose line height is five times its em, under another family
name: the kind of face (a mathematics face, say) whose metrics ruin a layout that trusts them.

usage: make_tall_face.py SOURCE.ttf OUT.ttf FAMILY
"""
import sys

from fontTools.ttLib import TTFont

source, out, family = sys.argv[1:4]
font = TTFont(source)
em = font["head"].unitsPerEm
font["hhea"].ascent = 3 * em
font["hhea"].descent = -2 * em
os2 = font["OS/2"]
os2.usWinAscent = 3 * em
os2.usWinDescent = 2 * em
os2.sTypoAscender = 3 * em
os2.sTypoDescender = -2 * em
for record in font["name"].names:
    if record.nameID in (1, 4, 16):
        record.string = family
    elif record.nameID == 6:
        record.string = family.replace(" ", "")
font.save(out)
