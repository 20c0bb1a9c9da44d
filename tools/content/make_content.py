#!/usr/bin/env python3
"""Turns content.toml, lang_cn.toml and lang_en.toml into the game's table assets.

Writes assets/cfgs/{model,level,locks,scale,sound}_cfgs.json and assets/lang/{cn,en}.json (with
the kinds' names and sizes from tools/elements/elements.json), each a
table of the form {"list": [{"list": [{"list": [cell, ...]}, ...]}]} with string cells.

    make_content.py            write the tables
    make_content.py --check    exit 1 when a committed table differs from what would be written
    make_content.py --report   print the level curve as well
"""

import argparse
import json
import math
import sys
import tomllib
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent


class Draws:
    """A small deterministic generator (xorshift64*), the same on every Python version."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 1) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x >> 12) & 0xFFFFFFFFFFFFFFFF
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27) & 0xFFFFFFFFFFFFFFFF
        self.state = x
        return ((x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) >> 11

    def unit(self):
        return self.next() / float(1 << 53)

    def between(self, low, high):
        """An integer from low to high inclusive."""
        return low + self.next() % (high - low + 1)

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.next() % (i + 1)
            items[i], items[j] = items[j], items[i]


def interpolate(points, x):
    """Piecewise linear through [[x, y], ...]; flat beyond the ends."""
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def unlock_bar_fills(level):
    """Whether winning `level` fills the unlock bar (the game's lock progress rule)."""
    if level < 6:
        return True
    if level <= 62:
        return (level - 1) % 5 in (1, 4)
    return True


def is_breather(cfg, level):
    b = cfg["levels"]["breather"]
    return level >= b["first"] and (level - b["first"]) % b["every"] == 0


def group_counts(cfg, draws):
    lv = cfg["levels"]
    anchors = lv["groups"]
    last_anchor = anchors[-1][0]
    low, high = lv["late_range"]
    counts = {}
    for level in range(1, lv["count"] + 1):
        if level == 1:
            groups = lv["first_level_kinds"]
        elif level <= last_anchor:
            groups = round(interpolate(anchors, level))
            if level >= lv["jitter_from"]:
                groups += draws.between(-lv["jitter"], lv["jitter"])
        else:
            centre = interpolate(lv["late_centre"], level)
            wave = lv["late_swing"] * math.sin(2 * math.pi * (level - last_anchor) / lv["late_period"])
            groups = round(centre + wave) + draws.between(-lv["late_jitter"], lv["late_jitter"])
            groups = min(high, max(low, groups))
        if level > 1 and is_breather(cfg, level):
            groups = max(2, round(groups * lv["breather"]["groups_factor"]))
        counts[level] = groups
    return counts


def double_counts(cfg, counts):
    share = cfg["levels"]["doubles"]["share"]
    cap = cfg["levels"].get("kinds_cap")
    doubles = {}
    for level, groups in counts.items():
        if level < share[0][0] or is_breather(cfg, level):
            doubles[level] = 0
        else:
            doubles[level] = round(groups * interpolate(share, level))
        # Past the cap on different kinds, more groups repeat kinds instead.
        if cap:
            doubles[level] = max(doubles[level], groups - math.floor(interpolate(cap, level)))
    return doubles


def time_limit(cfg, level, groups):
    t = cfg["levels"]["time"]
    seconds = t["base"] + interpolate(t["seconds_per_group"], level) * groups
    if is_breather(cfg, level):
        seconds *= cfg["levels"]["breather"]["time_factor"]
    seconds = math.ceil(seconds / t["step"]) * t["step"]
    return int(min(t["max"], max(t["min"], seconds)))


def introductions(cfg, distinct):
    """New kinds per level: enough for every level until the next arrival, and the pace."""
    kinds = cfg["models"]["count"]
    last = cfg["levels"]["count"]
    first = cfg["levels"]["first_level_kinds"]
    all_by = cfg["unlocks"]["all_by_level"]
    arrivals = [level for level in range(2, last + 1) if unlock_bar_fills(level - 1)]
    new = {1: first}
    known = first
    for i, level in enumerate(arrivals):
        until = arrivals[i + 1] if i + 1 < len(arrivals) else last + 1
        needed = max(distinct[m] for m in range(level, until))
        pace = math.ceil(interpolate([[1, first], [all_by, kinds]], level))
        # While the unlock bar has steps, each time it fills there is something to show.
        least = known + 1 if level <= 63 else 0
        want = min(kinds, max(needed, pace, least)) - known
        want = max(0, min(want, distinct[level]))
        if want:
            new[level] = want
            known += want
    if max(distinct.values()) > kinds:
        sys.exit(f"a level needs {max(distinct.values())} distinct kinds but there are only {kinds}")
    return new


def compose_levels(cfg, draws):
    counts = group_counts(cfg, draws)
    doubles = double_counts(cfg, counts)
    distinct = {level: counts[level] - doubles[level] for level in counts}
    new = introductions(cfg, distinct)

    levels = {}
    unlocks = {}
    last_used = {}
    next_kind = 1
    for level in sorted(counts):
        fresh = list(range(next_kind, next_kind + new.get(level, 0)))
        next_kind += len(fresh)
        if fresh and level > 1:
            unlocks[level - 1] = fresh
        # Older kinds: the ones met longest ago first, with a little chance mixed in.
        older = sorted(range(1, next_kind - len(fresh)),
                       key=lambda k: last_used.get(k, 0) + draws.unit() * 4)
        picked = fresh + older[: distinct[level] - len(fresh)]
        if len(picked) < distinct[level]:
            sys.exit(f"level {level}: only {len(picked)} kinds known, needs {distinct[level]}")
        # Doubles repeat older kinds, so a kind met for the first time drops one group.
        # More repeats than older kinds go round them again.
        older_picked = [k for k in picked if k not in fresh] or picked
        doubled = [older_picked[i % len(older_picked)] for i in range(doubles[level])]
        term = picked + doubled
        if level > 1:
            draws.shuffle(term)
        for k in picked:
            last_used[k] = level
        levels[level] = term
    return counts, levels, unlocks


def table(rows):
    """The table JSON, one row per line so that a change reads well in a diff."""
    def cell(text):
        return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'

    lines = ['{"list": [{"list": [']
    for i, row in enumerate(rows):
        comma = "," if i + 1 < len(rows) else ""
        lines.append('  {"list": [' + ", ".join(cell(c) for c in row) + "]}" + comma)
    lines.append("]}]}")
    return "\n".join(lines) + "\n"


def build(cfg, lang, lang_en, elements):
    draws = Draws(cfg["seed"])
    counts, levels, unlocks = compose_levels(cfg, draws)
    kinds = cfg["models"]["count"]

    level_rows = [[str(level), ",".join(map(str, levels[level])), str(time_limit(cfg, level, counts[level]))]
                  for level in sorted(levels)]
    margin = cfg["levels"]["time"]["min_seconds_per_element"]
    for level, term, seconds in level_rows:
        if int(seconds) < margin * 3 * len(term.split(",")):
            sys.exit(f"level {level}: {seconds} s for {len(term.split(','))} groups is under {margin} s per element")
    locks_rows = [[str(level), ",".join(map(str, kinds_))] for level, kinds_ in sorted(unlocks.items())]

    sc = cfg["scales"]
    overrides = {o["kind"]: o for o in sc["overrides"]}
    if len(elements) != kinds:
        sys.exit(f"tools/elements/elements.json lists {len(elements)} kinds, content.toml {kinds}")
    scale_rows = []
    for kind in range(1, kinds + 1):
        own = overrides.get(kind, {})
        scale = own.get("scale", round(sc["fit"] / elements[kind - 1].get("size", 0.8), 2))
        scale_rows.append([str(kind), f"{scale:g}", f'{own.get("post_y", sc["post_y"]):g}'])

    snd = cfg["sounds"]
    sound_rows = [[name, str(snd["type"]), str(snd["loop"]), name] for name in snd["names"]]
    sound_rows += [[name, str(snd["type"]), str(snd["music_loop"]), name] for name in snd["music"]]
    lang, lang_en = dict(lang), dict(lang_en)
    for kind, element in enumerate(elements, start=1):
        lang[f"ModelName{kind}"] = element["cn"]
        lang_en[f"ModelName{kind}"] = element["en"]
    lang_rows = [[key, text] for key, text in lang.items()]
    missing = [key for key in lang if key not in lang_en]
    extra = [key for key in lang_en if key not in lang]
    if missing or extra:
        sys.exit(f"lang_en.toml must have the keys of lang_cn.toml: lacks {missing}, has besides {extra}")
    # The English rows follow the Chinese order, so the two files read side by side.
    lang_en_rows = [[key, lang_en[key]] for key in lang]

    files = {
        "assets/cfgs/model_cfgs.json": table([[str(k)] for k in range(1, kinds + 1)]),
        "assets/cfgs/level_cfgs.json": table(level_rows),
        "assets/cfgs/locks_cfgs.json": table(locks_rows),
        "assets/cfgs/scale_cfgs.json": table(scale_rows),
        "assets/cfgs/sound_cfgs.json": table(sound_rows),
        "assets/lang/cn.json": table(lang_rows),
        "assets/lang/en.json": table(lang_en_rows),
    }
    return files, level_rows, counts


def report(level_rows, counts):
    print("level groups distinct time")
    for level, term, time in level_rows:
        n = int(level)
        if n <= 12 or n % 10 == 0:
            kinds = term.split(",")
            print(f"{n:5} {counts[n]:6} {len(set(kinds)):8} {time:>4}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()

    with open(HERE / "content.toml", "rb") as f:
        cfg = tomllib.load(f)
    with open(HERE / "lang_cn.toml", "rb") as f:
        lang = tomllib.load(f)
    with open(HERE / "lang_en.toml", "rb") as f:
        lang_en = tomllib.load(f)
    with open(ROOT / "tools/elements/elements.json", encoding="utf-8") as f:
        elements = json.load(f)["kinds"]
    files, level_rows, counts = build(cfg, lang, lang_en, elements)

    if args.report:
        report(level_rows, counts)
    stale = []
    for name, text in files.items():
        path = ROOT / name
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date with tools/content (run tools/content/make_content.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
