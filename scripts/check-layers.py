#!/usr/bin/env python3
"""Fails when an include points up the layers.

Follows every quoted include of every file under src/ to its whole closure (resolved against the
including file's folder, src/ and the generated sources) and reports, with the include chain:
  - a platform file that reaches anything outside src/Platform,
  - a data-layer file that reaches game logic,
  - a file outside src/Platform that reaches an SDL header,
  - a file outside src/Platform/Video that reaches an FFmpeg header.
Standard library only, so it runs before anything is built.
"""

import argparse
import collections
import os
import re
import sys

# The layers, lowest first. A top-level folder of src/ belongs to the layer that lists it; a folder
# no layer lists is game logic. A layer may reach only the layers it names (itself included).
LAYERS = [
    ("platform", ["Platform"], ["platform"]),
    ("data", ["Repository", "Constants", "Addressable", "Localization", "TileAssetsPackage", "Common"],
     ["platform", "data", "utilities"]),
    # Shared helpers: the data layer may use them, so whatever they reach is checked on its behalf.
    ("utilities", ["Utilities"], ["platform", "data", "utilities", "game"]),
    ("game", ["GameFlow", "Manager", "World", "Ruvi", "UI", "UIParts", "GameInputs", "Bootstrap", "Tilemap",
              "Wander", "Camera", "Streaming", "Tutorial"],
     ["platform", "data", "utilities", "game"]),
]
DEFAULT_LAYER = "game"
# Only the platform layer talks to SDL.
SDL_LAYERS = {"platform"}
# Only the platform's movie decoder talks to FFmpeg.
FFMPEG_FOLDER = "Platform/Video/"

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL2/)?SDL(_[A-Za-z0-9_]+)?\.h$")
FFMPEG_HEADER = re.compile(r"^lib(avformat|avcodec|avutil|avfilter|avdevice|swscale|swresample)/")

FOLDER_LAYER = {folder: name for name, folders, _ in LAYERS for folder in folders}
MAY_REACH = {name: set(reach) for name, _, reach in LAYERS}


def layer_of(relative):
    """The layer of a path relative to src/ (or to the generated folder)."""
    top = relative.replace(os.sep, "/").split("/", 1)[0]
    return FOLDER_LAYER.get(top, DEFAULT_LAYER)


class Graph:
    def __init__(self, src, generated):
        self.roots = [os.path.realpath(src)] + ([os.path.realpath(generated)] if generated else [])
        self.src = self.roots[0]
        self.cache = {}

    def relative(self, path):
        for root in self.roots:
            if path.startswith(root + os.sep):
                return os.path.relpath(path, root)
        return None

    def includes(self, path):
        """(kind, target) per include of a file: ("file", absolute path), ("name", unresolved quoted
        name), ("sdl", header name) or ("ffmpeg", header name)."""
        if path in self.cache:
            return self.cache[path]
        found = []
        try:
            with open(path, encoding="utf-8", errors="replace") as handle:
                lines = handle.readlines()
        except OSError:
            lines = []
        for line in lines:
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            if SDL_HEADER.match(name):
                found.append(("sdl", name))
                continue
            if FFMPEG_HEADER.match(name):
                found.append(("ffmpeg", name))
                continue
            if bracket != '"':
                continue
            resolved = None
            for base in [os.path.dirname(path)] + self.roots:
                candidate = os.path.realpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    resolved = candidate
                    break
            if resolved and self.relative(resolved) is not None:
                found.append(("file", resolved))
            elif not resolved:
                # Not there (yet): a generated header before the first build. Its name still tells its layer.
                found.append(("name", name))
        self.cache[path] = found
        return found

    def violations(self, path):
        """Shortest include chain to each offending target, for one file."""
        own = layer_of(self.relative(path))
        own_path = self.relative(path).replace(os.sep, "/")
        allowed = MAY_REACH[own]
        parent = {path: None}
        queue = collections.deque([path])
        problems = []

        def chain(node, last):
            steps = [last]
            while node is not None:
                steps.append(self.relative(node))
                node = parent[node]
            return " -> ".join(reversed(steps))

        while queue:
            node = queue.popleft()
            for kind, target in self.includes(node):
                if kind == "sdl":
                    if own not in SDL_LAYERS:
                        problems.append(("SDL outside the platform", chain(node, "<" + target + ">")))
                    continue
                if kind == "ffmpeg":
                    if not own_path.startswith(FFMPEG_FOLDER):
                        problems.append(("FFmpeg outside the movie decoder", chain(node, "<" + target + ">")))
                    continue
                relative = target if kind == "name" else self.relative(target)
                reached = layer_of(relative)
                if reached not in allowed:
                    problems.append((f"{own} reaches {reached}", chain(node, relative)))
                    continue
                if kind == "file" and target not in parent:
                    parent[target] = node
                    queue.append(target)
        return problems


def main():
    here = os.path.dirname(os.path.realpath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(root, "src"))
    parser.add_argument("--generated", default=os.path.join(root, "build", "generated"),
                        help="folder of the generated sources (may not exist yet)")
    args = parser.parse_args()

    graph = Graph(args.src, args.generated if os.path.isdir(args.generated) else None)
    files = []
    for folder, _, names in os.walk(graph.src):
        files.extend(os.path.join(folder, name) for name in names if name.endswith(SOURCE_SUFFIXES))
    failures = 0
    for path in sorted(files):
        for rule, chain in graph.violations(os.path.realpath(path)):
            print(f"{rule}: {chain}")
            failures += 1
    if failures:
        print(f"check-layers: {failures} upward include(s); dependencies point down: "
              "app -> game -> utilities -> data -> platform", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
