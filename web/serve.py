#!/usr/bin/env python3
"""Serves the built page on this machine: only the files its build lists (site.json), each from
its gzipped copy when the browser takes gzip, with cache headers: content-hashed files are kept
for a year, the page, its service worker and manifest are asked for again each time.
    web/serve.py BUILD_DIR PORT
"""
import http.server
import json
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def make_handler(root):
    def site():
        with open(os.path.join(root, "site.json"), encoding="utf-8") as f:
            listing = json.load(f)
        return set(listing["first"]) | set(listing["later"])

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
            try:
                known = site()
            except (OSError, ValueError):
                known = set()
            if name not in known:
                self.send_error(404, "not part of the page")
                return
            path = os.path.join(root, name)
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            packed = accepts and os.path.exists(path + ".gz")
            try:
                with open(path + ".gz" if packed else path, "rb") as f:
                    data = f.read()
            except OSError:
                self.send_error(404, "not built")
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            if packed:
                self.send_header("Content-Encoding", "gzip")
            hashed = name.startswith("glintbox.") and name.count(".") == 2
            if hashed:
                self.send_header("Cache-Control", "public, max-age=31536000, immutable")
            elif name.endswith(".png"):
                self.send_header("Cache-Control", "public, max-age=86400")
            else:
                self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Handler


def main():
    root, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), make_handler(root))
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
