#!/usr/bin/python3
"""The asset root as the page carries it: the desktop build's asset root made lighter to download.
- the UI font (font/main.ttc) cut to the glyphs the game draws: every character of the
  language tables, templates and other tables in the asset root and of the game's sources,
  printable ASCII, Latin-1 and the common punctuation (a name a player types with other
  characters has the page fetch the whole font, engine/platform/browser);
- large pictures quantised to a palette (pngquant), kept as they are where that loses too much;
- sounds as Ogg Vorbis instead of WAV (the asset store finds either by its resource path).
Files that did not change since the last run are not made again.
    web/web_assets.py ASSET_ROOT SOURCE_ROOT OUT      (OUT.stamp changes when OUT did)
Runs on Debian's own python3: fontTools comes from its package (fonttools).
"""
import concurrent.futures
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FONT = os.path.join("font", "main.ttc")
FONT_NUMBER = 1  # the face the game opens (engine/platform/font_library.cpp)
TEXT_FILES = (".json", ".txt", ".csv")
SOURCE_DIRS = ("app", "bridge", "compui", "config", "engine", "framework", "gamedata", "modules")
SOURCE_FILES = (".cpp", ".h")
QUANTISE_FROM = 4 * 1024  # smaller pictures gain too little for the time pngquant takes


def characters(asset_root, source_root):
    """The characters of the game's texts, and those with what any text may hold."""
    drawn = set()
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    # The common punctuation of both scripts, full-width forms included.
    chars |= set(range(0x3000, 0x3040)) | set(range(0xFF01, 0xFF5F)) | set(range(0x2010, 0x2030))
    texts = []
    for top, extensions in ((asset_root, TEXT_FILES),) + tuple(
            (os.path.join(source_root, d), SOURCE_FILES) for d in SOURCE_DIRS):
        for folder, _, names in os.walk(top):
            texts += [os.path.join(folder, n) for n in names if n.endswith(extensions)]
    for path in sorted(texts):
        with open(path, "rb") as f:
            try:
                drawn |= {ord(c) for c in f.read().decode("utf-8")}
            except UnicodeDecodeError:
                sys.exit(f"web/web_assets.py: {path} is not UTF-8 text")
    drawn = {c for c in drawn if c >= 0x20}
    return drawn, chars | drawn


def subset_font(source, out, chars):
    options = subset.Options()
    options.font_number = FONT_NUMBER
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=chars)
    cutter.subset(font)
    # Kept a collection with the face at the same index, so the game opens it as it opens the
    # whole font; the two entries share their tables.
    collection = TTCollection()
    collection.fonts = [font] * (FONT_NUMBER + 1)
    buffer = io.BytesIO()
    collection.save(buffer, shareTables=True)
    return buffer.getvalue(), set(font.getBestCmap())


def digest(*parts):
    h = hashlib.sha256()
    for part in parts:
        h.update(part if isinstance(part, bytes) else str(part).encode())
    return h.hexdigest()


def main():
    asset_root, source_root, out = sys.argv[1:4]
    state_path = out + ".state.json"
    try:
        with open(state_path, encoding="utf-8") as f:
            state = json.load(f)
    except (OSError, ValueError):
        state = {}
    made = {}
    wanted = set()
    changed = []

    pool = concurrent.futures.ThreadPoolExecutor(max_workers=4)
    jobs = []

    def produce(target, key, make):
        """Writes `target` (relative to out) from make() unless `key` says it is unchanged."""
        wanted.add(target)
        path = os.path.join(out, target)
        if state.get(target) == key and os.path.exists(path):
            made[target] = key
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        jobs.append(pool.submit(make, path))
        made[target] = key
        changed.append(target)

    script = open(__file__, "rb").read()
    for folder, _, names in os.walk(asset_root):
        for name in sorted(names):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, asset_root)
            if relative == FONT:
                continue
            stat = os.stat(source)
            key = digest(script, stat.st_size, stat.st_mtime_ns)
            if name.endswith(".wav"):
                target = relative[:-4] + ".ogg"
                produce(target, key, lambda path, s=source: subprocess.run(
                    ["oggenc", "--quiet", "-q", "4", "-o", path, s], check=True))
            elif name.endswith(".png") and stat.st_size >= QUANTISE_FROM:
                def quantise(path, s=source):
                    shutil.copyfile(s, path)
                    # Exit 98/99: no smaller file at that quality; the picture stays as it was.
                    result = subprocess.run(["pngquant", "--quality=80-100", "--speed", "3", "--strip",
                                             "--skip-if-larger", "--force", "--output", path, s])
                    if result.returncode not in (0, 98, 99):
                        raise RuntimeError(f"web/web_assets.py: pngquant failed on {s}")
                produce(relative, key, quantise)
            else:
                produce(relative, key, lambda path, s=source: shutil.copy2(s, path))

    drawn, chars = characters(asset_root, source_root)
    font_source = os.path.join(asset_root, FONT)
    with open(font_source, "rb") as f:
        font_key = digest(script, f.read(), sorted(chars))

    def cut(path):
        data, covered = subset_font(font_source, path, chars)
        # Characters of the game's texts the font itself lacks (the sources' comments have a few).
        missing = sorted(c for c in drawn if c not in covered and c > 0x7F)
        if missing:
            print(f"web assets: the font has no glyph for {len(missing)} characters of the game's texts and "
                  f"sources: {''.join(chr(c) for c in missing[:20])!r}")
        with open(path, "wb") as f:
            f.write(data)
    produce(FONT, font_key, cut)

    for job in jobs:
        job.result()
    pool.shutdown()
    # What the asset root no longer has goes from the copy too.
    for folder, _, names in os.walk(out):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), out)
            if relative not in wanted:
                os.remove(os.path.join(folder, name))
                changed.append(relative)
    with open(state_path, "w", encoding="utf-8") as f:
        json.dump(made, f)
    # The page is packed again only when something here changed.
    if changed or not os.path.exists(out + ".stamp"):
        with open(out + ".stamp", "w", encoding="utf-8") as f:
            f.write(digest(sorted(made.items())) + "\n")
    print(f"web assets: {len(wanted)} files, the font cut to {len(chars)} characters")


if __name__ == "__main__":
    main()
