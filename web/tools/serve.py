#!/usr/bin/env python3
"""Serves the browser version's folder as static files, as a well-set static host would: the types the
browser needs, the brotli or gzip copy of a file to a browser that takes it (with Content-Encoding and
Vary), files named after their content kept by browsers for a year, everything else revalidated.
Usage: serve.py SITE [--host 127.0.0.1] [--port 8080] (port 0: any free one)."""
import argparse
import functools
import http.server
import os
import re

parser = argparse.ArgumentParser()
parser.add_argument("site")
parser.add_argument("--host", default="127.0.0.1")
parser.add_argument("--port", type=int, default=8080)
args = parser.parse_args()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
        ".data": "application/octet-stream",
    }

    encodings = (("br", ".br"), ("gzip", ".gz"))
    content_named = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        self.encoding = None
        taken = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in self.encodings:
            # A copy older than its file (the file was changed after the build) is not used.
            if encoding in taken and os.path.isfile(path + suffix) and os.path.isfile(path) and \
                    os.path.getmtime(path + suffix) >= os.path.getmtime(path):
                self.encoding, self.original = encoding, path
                self.path = self.path.split("?")[0].split("#")[0]
                if self.path.endswith("/"):
                    self.path += "index.html"
                self.path += suffix
                break
        self.cache = "public, max-age=31536000, immutable" if self.content_named.search(path) else "no-cache"
        return super().send_head()

    def guess_type(self, path):
        return super().guess_type(self.original if getattr(self, "encoding", None) else path)

    def end_headers(self):
        # Revalidated on every visit unless named after its content, so a new build is seen at once;
        # offline play is the worker's job.
        self.send_header("Cache-Control", getattr(self, "cache", "no-cache"))
        self.send_header("Vary", "Accept-Encoding")
        if getattr(self, "encoding", None):
            self.send_header("Content-Encoding", self.encoding)
        super().end_headers()

    def log_message(self, format, *values):
        pass


server = http.server.ThreadingHTTPServer((args.host, args.port), functools.partial(Handler, directory=args.site))
host, port = server.server_address[:2]
print(f"Serving {args.site} at http://{host}:{port}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
