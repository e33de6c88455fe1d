#!/usr/bin/env python3
"""Lays out the folder to deploy from the linked game: zellory.js, .wasm and .data copied under names
made from their content (zellory.<hash>.js ...), so a host can let browsers keep them for a year; the
page pointing at them; the service worker caching them; and a gzip and a brotli copy of every file
that compresses, for hosts that serve them as they are.
Usage: site.py LINKED PAGE SW_TEMPLATE SITE CACHED..."""
import gzip
import hashlib
import json
import pathlib
import subprocess
import sys

linked, page, template, site = (pathlib.Path(a) for a in sys.argv[1:5])
cached = sys.argv[5:]
here = pathlib.Path(__file__).resolve().parent
built = ["zellory.js", "zellory.wasm", "zellory.data"]
compressed = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg")

for old in [*site.glob("zellory.*.*"), *(site / name for name in built if (site / name).exists())]:
    old.unlink()
names = {}
for name in built:
    data = (linked / name).read_bytes()
    stem, extension = name.split(".")
    names[name] = f"{stem}.{hashlib.sha256(data).hexdigest()[:16]}.{extension}"
    (site / names[name]).write_bytes(data)
text = page.read_text(encoding="utf-8")
text = text.replace("@FILES@", json.dumps(names)).replace('src="zellory.js"', f'src="{names["zellory.js"]}"')
(site / "index.html").write_text(text, encoding="utf-8")
subprocess.run([sys.executable, str(here / "service_worker.py"), str(template), str(site), *cached,
                *names.values()], check=True)

for old in [*site.glob("*.gz"), *site.glob("*.br")]:
    old.unlink()
for file in sorted(site.iterdir()):
    if file.suffix not in compressed:
        continue
    data = file.read_bytes()
    packed = {".gz": gzip.compress(data, 9, mtime=0),
              ".br": subprocess.run(["brotli", "-c", "-q", "11", str(file)], check=True, capture_output=True).stdout}
    for suffix, content in packed.items():
        if len(content) < len(data):
            file.with_name(file.name + suffix).write_bytes(content)
