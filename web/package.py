#!/usr/bin/env python3
"""Turns the linked page (glintbox.js, .wasm, .data in the build folder) into the site a browser
loads: content-hashed file names, the page with their names and sizes, the service worker that
keeps them for offline play, the web app manifest with its icons, and a gzipped copy of every
file for the server. Prints what a first visit downloads.
    web/package.py BUILD_DIR WEB_SOURCE_DIR ASSET_ROOT
    web/package.py --sizes BUILD_DIR      (only prints the download)
"""
import gzip
import hashlib
import json
import math
import os
import struct
import sys
import zlib

BUILT = ("glintbox.js", "glintbox.wasm", "glintbox.data")
BACKGROUND = (0x1D, 0x16, 0x40)
# Files named by their content: a new build never pairs a new script with an old wasm.
HASHED_PREFIX = "glintbox."


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def png(width, height, rows):
    """An RGBA PNG from rows of bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(size, maskable=False):
    """The game's icon: three gems of a kind in the collect bar, on the page's background."""
    gems = [((0.25, 0.50), (0.95, 0.30, 0.35)), ((0.50, 0.50), (0.95, 0.30, 0.35)),
            ((0.75, 0.50), (0.95, 0.30, 0.35))]
    radius = 0.10
    corner = 0.0 if maskable else 0.22
    rows = []
    for py in range(size):
        row = bytearray()
        y = (py + 0.5) / size
        for px in range(size):
            x = (px + 0.5) / size
            # Rounded square (full bleed when the launcher masks it).
            dx = max(abs(x - 0.5) - (0.5 - corner), 0.0)
            dy = max(abs(y - 0.5) - (0.5 - corner), 0.0)
            outside = (math.hypot(dx, dy) - corner) * size
            alpha = min(max(0.5 - outside, 0.0), 1.0)
            shade = 1.0 - 0.35 * y
            colour = [c / 255 * (0.8 + 0.4 * shade) for c in BACKGROUND]
            # The bar: a light rounded band across the middle.
            bar = (max(abs(x - 0.5) - 0.34, 0.0) ** 2 + max(abs(y - 0.5) - 0.06, 0.0) ** 2) ** 0.5 - 0.08
            cover = min(max(0.5 - bar * size, 0.0), 1.0)
            colour = [c * (1 - cover) + t * cover for c, t in zip(colour, (0.93, 0.90, 1.0))]
            for (cx, cy), tint in gems:
                d = (math.hypot(x - cx, y - cy) - radius) * size
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover > 0:
                    light = 1.0 + 0.5 * max(0.0, 1 - math.hypot(x - cx + 0.03, y - cy + 0.03) / radius)
                    colour = [c * (1 - cover) + min(t * light, 1.0) * cover for c, t in zip(colour, tint)]
            row += bytes(int(round(c * 255)) for c in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return png(size, size, rows)


def main():
    build, source, assets = sys.argv[1:4]

    def hashed_copy(path):
        with open(path, "rb") as f:
            data = f.read()
        ext = os.path.splitext(path)[1]
        hashed = f"{HASHED_PREFIX}{hashlib.sha256(data).hexdigest()[:12]}{ext}"
        write_if_changed(os.path.join(build, hashed), data)
        return {"name": hashed, "size": len(data)}

    files = {os.path.splitext(name)[1][1:]: hashed_copy(os.path.join(build, name)) for name in BUILT}
    # Fetched only when a player types what the page's cut font lacks (engine/platform/browser).
    later = {"font": hashed_copy(os.path.join(assets, "font", "main.ttc"))}

    # Icons depend on nothing but this script: drawn once.
    icons = [("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True),
             ("favicon.png", 32, False)]
    for name, size, maskable in icons:
        path = os.path.join(build, name)
        if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(__file__):
            write_if_changed(path, icon(size, maskable))

    manifest = {
        "name": "Glint Box",
        "short_name": "Glint Box",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#%02x%02x%02x" % BACKGROUND,
        "theme_color": "#%02x%02x%02x" % BACKGROUND,
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    manifest_bytes = (json.dumps(manifest, indent=2) + "\n").encode()
    write_if_changed(os.path.join(build, "manifest.webmanifest"), manifest_bytes)

    # The version names the service worker's cache: every build's files in a cache of their own.
    version = hashlib.sha256("".join(f["name"] for f in files.values()).encode() + manifest_bytes).hexdigest()[:12]
    shell = ["./", "manifest.webmanifest"] + [name for name, _, _, in icons]
    build_info = {"version": version, "files": files, "later": later, "shell": shell}
    info = json.dumps(build_info, separators=(",", ":"))
    for template, out in (("index.html", "index.html"), ("sw.js", "sw.js")):
        with open(os.path.join(source, template), encoding="utf-8") as f:
            text = f.read()
        if "/*GLINT_BUILD*/null" not in text:
            sys.exit(f"web/package.py: web/{template} has no /*GLINT_BUILD*/null to fill in")
        write_if_changed(os.path.join(build, out), text.replace("/*GLINT_BUILD*/null", info).encode())

    first = ["index.html", "sw.js", "manifest.webmanifest"] + [name for name, _, _ in icons] + \
        [f["name"] for f in files.values()]
    site = first + [f["name"] for f in later.values()]
    # Older builds' hashed files go: the server serves only this build's.
    for name in os.listdir(build):
        base = name[:-3] if name.endswith(".gz") else name
        if base.startswith(HASHED_PREFIX) and base.count(".") == 2 and base not in site:
            os.remove(os.path.join(build, name))
    for name in site:
        path = os.path.join(build, name)
        if name.startswith(HASHED_PREFIX) and os.path.exists(path + ".gz"):
            continue  # named by its content: packed already
        with open(path, "rb") as f:
            data = f.read()
        write_if_changed(path + ".gz", gzip.compress(data, 9, mtime=0))
    listing = {"first": first, "later": [f["name"] for f in later.values()]}
    # Written each time: the build knows the page packed from its time.
    with open(os.path.join(build, "site.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(listing, indent=1) + "\n")

    print_sizes(build)


def print_sizes(build):
    with open(os.path.join(build, "site.json"), encoding="utf-8") as f:
        site = json.load(f)
    size = {name: os.path.getsize(os.path.join(build, name + ".gz")) for name in site["first"] + site["later"]}
    shown = ", ".join(f"{name.split('.')[-1]} {size[name] / 1e6:.2f} MB" for name in site["first"]
                      if name.startswith(HASHED_PREFIX))
    print(f"download, gzipped: {shown}; {sum(size[n] for n in site['first']) / 1e6:.2f} MB in all with the page, "
          f"service worker, manifest and icons; fetched when first needed: " +
          ", ".join(f"{name} {size[name] / 1e6:.2f} MB" for name in site["later"]))


if __name__ == "__main__":
    if sys.argv[1] == "--sizes":
        print_sizes(sys.argv[2])
    else:
        main()
