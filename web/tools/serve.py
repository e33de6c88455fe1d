#!/usr/bin/env python3
"""Serves the browser version's folder as static files, as any static host would, with the types
the browser needs. Usage: serve.py SITE [--host 127.0.0.1] [--port 8080] (port 0: any free one)."""
import argparse
import functools
import http.server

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

    def end_headers(self):
        # Revalidated on every visit, so a new build is seen at once; offline play is the worker's job.
        self.send_header("Cache-Control", "no-cache")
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
