#!/usr/bin/env python3
# Writes every music track and sound effect of the game as Ogg Vorbis under assets/Audio/:
#   assets/Audio/BGM/<name>.ogg  (stereo, 32 kHz, seamless loops of whole bars, 31 s or more)
#   assets/Audio/SE/<name>.ogg   (mono, 22.05 kHz)
# Run by hand (python3 tools/audio/generate.py [name ...]); the build never runs it and the
# output is committed. The same sources give the same files on every run.
import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import numpy  # noqa: F401
except ImportError:
    raise SystemExit('NumPy is missing: run with the system Python (Debian package python3-numpy)')

import effects  # noqa: E402
import music  # noqa: E402
from synth import encode_ogg  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Audio'))
MUSIC_QUALITY = 2
SE_QUALITY = 3


def make_music(name):
    track = next(t for t in music.TRACKS if t.name == name)
    samples = music.render(track)
    encode_ogg(samples, music.MUSIC_RATE, os.path.join(ROOT, 'BGM', name + '.ogg'), MUSIC_QUALITY, name)
    return name, len(samples) / music.MUSIC_RATE


def make_effect(name):
    samples = effects.render(name)
    encode_ogg(samples, effects.SE_RATE, os.path.join(ROOT, 'SE', name + '.ogg'), SE_QUALITY, name)
    return name, len(samples) / effects.SE_RATE


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('names', nargs='*', help='only these tracks or effects')
    parser.add_argument('--jobs', type=int, default=3)
    args = parser.parse_args()
    wanted = set(args.names)
    jobs = [(make_music, t.name) for t in music.TRACKS if not wanted or t.name in wanted]
    jobs += [(make_effect, n) for n in effects.EFFECTS if not wanted or n in wanted]
    unknown = wanted - {n for _, n in jobs}
    if unknown:
        raise SystemExit('unknown names: ' + ', '.join(sorted(unknown)))
    started = time.monotonic()
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(fn, name) for fn, name in jobs]
        for f in futures:
            name, seconds = f.result()
            print(f'{name}: {seconds:.2f} s')
    total = 0
    for folder in ('BGM', 'SE'):
        path = os.path.join(ROOT, folder)
        if os.path.isdir(path):
            total += sum(os.path.getsize(os.path.join(path, f)) for f in os.listdir(path))
    print(f'{len(jobs)} files in {time.monotonic() - started:.1f} s; assets/Audio holds {total / 1e6:.1f} MB')


if __name__ == '__main__':
    main()
