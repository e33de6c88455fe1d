#!/usr/bin/env python3
"""Writes the characters the game can show: every character of the string literals in its sources
and its string tables (\\u and \\U escapes are read as the characters they stand for), printable
ASCII and Latin-1 for names the player types. Usage: glyphs.py OUTPUT FOLDER..."""
import pathlib
import re
import sys

out, folders = sys.argv[1], [pathlib.Path(f) for f in sys.argv[2:]]
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
escape = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
for path in sorted(p for folder in folders for p in folder.rglob("*")):
    if path.suffix not in (".cpp", ".h", ".json"):
        continue
    for text in literal.findall(path.read_text(encoding="utf-8")):
        chars |= {chr(int(m.group(1) or m.group(2), 16)) for m in escape.finditer(text)}
        chars |= {c for c in escape.sub("", text) if c.isprintable()}
pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")
