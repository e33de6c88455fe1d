#!/usr/bin/env python3
"""Prints what a first visit downloads, each file and the sum, raw and compressed with gzip -9.
Usage: download_size.py SITE"""
import gzip
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
first_visit = ["index.html", "zellory.js", "zellory.wasm", "zellory.data", "manifest.webmanifest", "sw.js",
               "icon-192.png"]
raw = packed = 0
for name in first_visit:
    data = (site / name).read_bytes()
    size = len(gzip.compress(data, 9))
    raw, packed = raw + len(data), packed + size
    print(f"  {name:22} {len(data):>9} bytes, {size:>9} gzip")
print(f"first visit: {raw} bytes, {packed} bytes gzip ({packed / 1e6:.2f} MB)")
