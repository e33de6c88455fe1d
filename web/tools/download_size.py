#!/usr/bin/env python3
"""Prints what a first visit downloads, each file and the sum: raw, and as sent compressed (the
brotli copy, else the gzip one, else the file itself).
Usage: download_size.py SITE"""
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
first_visit = ["index.html", *sorted(p.name for p in site.glob("zellory.*.*") if p.suffix not in (".br", ".gz")),
               "manifest.webmanifest", "sw.js", "icon-192.png"]
raw = sent = 0
for name in first_visit:
    size = (site / name).stat().st_size
    copies = [site / (name + suffix) for suffix in (".br", ".gz")]
    packed = next((c.stat().st_size for c in copies if c.exists()), size)
    raw, sent = raw + size, sent + packed
    print(f"  {name:32} {size:>9} bytes, {packed:>9} sent")
print(f"first visit: {raw} bytes, {sent} bytes sent compressed ({sent / 1e6:.2f} MB)")
