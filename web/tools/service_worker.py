#!/usr/bin/env python3
"""Writes the site's service worker from its template: the list of files to cache and a cache name
made from their content, so every build that changes a file gets a cache of its own.
Usage: service_worker.py TEMPLATE SITE FILE..."""
import hashlib
import json
import pathlib
import sys

template, site, files = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
text = template.read_text(encoding="utf-8")
text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
(site / "sw.js").write_text(text, encoding="utf-8")
