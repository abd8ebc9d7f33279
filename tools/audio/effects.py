# The game's sound effects: short mono sounds built from a few gestures (blips, chimes,
# arpeggios, sweeps, noise bursts, crowds). Menus speak in soft sine-and-bell tones, the story
# in more physical sounds, the stream in brighter sparkles, so each family is told apart.
import numpy as np

from synth import (adsr, bandpass, fade_edges, fm, highpass, lowpass, midi_hz, perc, phase_of,
                   reverb, rng_for, times)

SE_RATE = 22050
SR = SE_RATE


def n_of(dur):
    return max(1, int(round(dur * SR)))


def silence(dur):
    return np.zeros(n_of(dur))


def place(parts):
    """Mixes (start seconds, signal, gain) into one buffer."""
    end = max(int(round(s * SR)) + len(x) for s, x, _ in parts)
    out = np.zeros(end)
    for s, x, g in parts:
        i = int(round(s * SR))
        out[i:i + len(x)] += x * g
    return out


# --- Gestures ------------------------------------------------------------------------------

def blip(freq, dur=0.06, shape='sine', decay=None):
    n = n_of(dur)
    t = np.arange(n) / SR
    ph = 2 * np.pi * freq * t
    if shape == 'sine':
        x = np.sin(ph)
    elif shape == 'tri':
        x = 2 / np.pi * np.arcsin(np.sin(ph))
    else:  # soft square
        x = np.tanh(3 * np.sin(ph))
    env = perc(n, SR, decay or dur / 3, 0.002)
    return x * env


def chime(freq, dur=0.6, bright=1.0):
    n = n_of(dur)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * freq * t) * np.exp(-t / (dur / 3))
    x += 0.35 * bright * np.sin(2 * np.pi * freq * 2.0 * t) * np.exp(-t / (dur / 6))
    x += 0.2 * bright * np.sin(2 * np.pi * freq * 3.01 * t) * np.exp(-t / (dur / 10))
    return fade_edges(x, SR, 0.001, 0.02)


def bell(freq, dur=1.0, index=2.0):
    n = n_of(dur)
    return fade_edges(fm(freq, n, SR, 3.5, index, dur / 4, dur / 3), SR, 0.001, 0.03)


def arpeggio(notes, step, voice=chime, dur=0.5, gains=None, **kw):
    parts = []
    for i, note in enumerate(notes):
        g = 1.0 if gains is None else gains[i]
        parts.append((i * step, voice(midi_hz(note), dur, **kw), g))
    return place(parts)


def sweep(f0, f1, dur, shape='sine', curve='exp', env=None):
    n = n_of(dur)
    u = np.linspace(0, 1, n)
    f = f0 * (f1 / f0) ** u if curve == 'exp' else f0 + (f1 - f0) * u
    ph = phase_of(f, n, SR)
    x = np.sin(ph) if shape == 'sine' else np.tanh(2.5 * np.sin(ph))
    e = env if env is not None else np.sin(np.pi * u) ** 0.6
    return x * e


def noise(dur, name, kind='band', lo=800, hi=4000, env=None):
    rng = rng_for(name)
    n = n_of(dur)
    x = rng.standard_normal(n)
    if kind == 'band':
        x = bandpass(x, SR, (lo + hi) / 2, (hi - lo) / 2)
    elif kind == 'low':
        x = lowpass(x, SR, hi)
    elif kind == 'high':
        x = highpass(x, SR, lo)
    x /= np.abs(x).max() + 1e-9
    return x * (env if env is not None else perc(n, SR, dur / 4, 0.002))


def whoosh(dur, name, f0=400, f1=3000, rising=True):
    rng = rng_for(name)
    n = n_of(dur)
    u = np.linspace(0, 1, n)
    x = rng.standard_normal(n)
    # a sliding band: filter blocks with a moving centre
    out = np.zeros(n)
    blocks = 24
    edges = np.linspace(0, n, blocks + 1).astype(int)
    for b in range(blocks):
        a, z = edges[b], edges[b + 1]
        pos = (b + 0.5) / blocks
        centre = f0 * (f1 / f0) ** (pos if rising else 1 - pos)
        seg = bandpass(x, SR, centre, centre * 0.5)[a:z]
        out[a:z] = seg
    env = np.sin(np.pi * u) ** 1.5 if rising else np.exp(-u * 3) * np.minimum(1, u * 20)
    out = out / (np.abs(out).max() + 1e-9)
    return out * env


def thud(freq=70, dur=0.3, name='thud', grit=0.4):
    n = n_of(dur)
    t = np.arange(n) / SR
    f = freq * (1 + 1.5 * np.exp(-t / 0.02))
    body = np.sin(phase_of(f, n, SR)) * np.exp(-t / (dur / 4))
    dust = noise(dur, name, 'low', hi=900, env=np.exp(-t / (dur / 6)))
    return body + grit * dust


def click(freq=2500, dur=0.025, name='click'):
    n = n_of(dur)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * freq * t) * np.exp(-t / 0.004)
    x += 0.5 * noise(dur, name, 'high', lo=3000, env=np.exp(-t / 0.002))
    return x


def buzz(freq, dur, wobble=0.0):
    n = n_of(dur)
    t = np.arange(n) / SR
    f = freq * (1 + wobble * np.sin(2 * np.pi * 12 * t))
    ph = phase_of(f, n, SR)
    x = np.sign(np.sin(ph)) * 0.5 + 0.5 * np.sin(2 * ph)
    return lowpass(x, SR, 2500) * adsr(n, SR, 0.005, 0.05, 0.8, 0.05)


def crowd(dur, name, voices=40, pitch=(180, 420), roar=0.0, claps=0):
    """Many voices saying vowels at once: band-passed noise, each with its own swell."""
    rng = rng_for(name)
    n = n_of(dur)
    t = np.arange(n) / SR
    out = np.zeros(n)
    base = rng.standard_normal(n)
    for v in range(voices):
        centre = rng.uniform(*pitch) * rng.choice([2.0, 3.0, 4.0])
        band = bandpass(np.roll(base, rng.integers(n)), SR, centre, centre * 0.18)
        start = rng.uniform(0, dur * 0.4)
        length = rng.uniform(dur * 0.3, dur * 0.8)
        env = np.clip((t - start) / 0.08, 0, 1) * np.clip((start + length - t) / 0.2, 0, 1)
        env *= 1 + 0.4 * np.sin(2 * np.pi * rng.uniform(3, 7) * t + rng.uniform(0, 6))
        out += band * env
    if roar:
        out += roar * noise(dur, name + 'roar', 'band', 300, 2500, env=np.sin(np.pi * t / dur) ** 0.5) * np.abs(out).max()
    for c in range(claps):
        s = rng.uniform(0, dur - 0.05)
        i = int(s * SR)
        burst = noise(0.03, name + str(c), 'band', 900, 3000)
        out[i:i + len(burst)] += burst * np.abs(out).max() * 0.4
    out /= np.abs(out).max() + 1e-9
    return out * np.minimum(1, np.minimum(t / 0.15, (dur - t) / 0.4))


def coins(notes, step=0.07):
    parts = [(i * step, place([(0, blip(midi_hz(n), 0.25, 'square', 0.06), 0.5), (0, chime(midi_hz(n + 12), 0.3), 0.5)]), 1.0)
             for i, n in enumerate(notes)]
    return place(parts)


def steps(count, gap, name, heavy=0.5):
    parts = []
    for i in range(count):
        parts.append((i * gap, thud(90 + 20 * (i % 2), 0.12, name + str(i), grit=1.2) * (0.7 + 0.3 * (i % 2)), heavy))
    return place(parts)


def tremolo(x, rate, depth=0.5):
    t = np.arange(len(x)) / SR
    return x * (1 - depth + depth * np.sin(2 * np.pi * rate * t) ** 2)


def reverse(x):
    return x[::-1].copy()


def room(x, seconds=0.8, wet=0.25, name='room'):
    return reverb(x, SR, seconds, wet, rng_for(name))


# Notes by name (MIDI): C5 = 72.
C5, D5, E5, F5, G5, A5, B5 = 72, 74, 76, 77, 79, 81, 83
C6, D6, E6, G6 = 84, 86, 88, 91


def fanfare(notes, step, last, name):
    brass = lambda f, d: (np.tanh(2 * np.sin(2 * np.pi * f * times(d, SR))) * adsr(n_of(d), SR, 0.02, 0.1, 0.7, 0.1) * 0.6
                          + chime(f, d) * 0.4)
    parts = [(i * step, brass(midi_hz(n), step * 1.1), 0.9) for i, n in enumerate(notes[:-1])]
    t0 = step * (len(notes) - 1)
    chord = sum(brass(midi_hz(n), last) for n in notes[-1]) / len(notes[-1])
    parts.append((t0, chord, 1.0))
    parts.append((t0, noise(last, name, 'high', lo=6000, env=np.exp(-times(last, SR) / 0.4)) * 0.15, 1.0))
    return room(place(parts), 1.2, 0.3, name)


def glitch(dur, name):
    rng = rng_for(name)
    n = n_of(dur)
    out = np.zeros(n)
    pos = 0
    while pos < n:
        length = int(rng.uniform(0.015, 0.06) * SR)
        f = rng.choice([220, 440, 660, 880, 1320, 1760])
        seg = np.sign(np.sin(2 * np.pi * f * np.arange(length) / SR)) * rng.uniform(0.3, 1.0)
        if rng.random() < 0.3:
            seg = rng.standard_normal(length) * 0.6
        out[pos:pos + length] = seg[: n - pos]
        pos += length + int(rng.uniform(0, 0.02) * SR)
    return lowpass(out, SR, 5000) * np.linspace(1, 0.3, n)


def heartbeat(beats, name):
    parts = []
    for i in range(beats):
        parts.append((i * 0.8, thud(55, 0.2, name + 'a', grit=0.1), 1.0))
        parts.append((i * 0.8 + 0.22, thud(50, 0.2, name + 'b', grit=0.1), 0.7))
    return place(parts)


def alarm(dur, f0=880, f1=660, rate=4):
    n = n_of(dur)
    t = np.arange(n) / SR
    f = np.where((t * rate) % 1 < 0.5, f0, f1)
    return np.tanh(2 * np.sin(phase_of(f, n, SR))) * 0.6 * adsr(n, SR, 0.01, 0.05, 0.9, 0.1)


def rumble(dur, name):
    t = times(dur, SR)
    x = noise(dur, name, 'low', hi=160, env=np.sin(np.pi * t / dur) ** 0.7)
    return x + 0.3 * np.sin(2 * np.pi * 38 * t) * np.sin(np.pi * t / dur)


def static(dur, name):
    t = times(dur, SR)
    x = noise(dur, name, 'band', 1500, 7000, env=np.ones(len(t)))
    return tremolo(x, 9, 0.6) * np.minimum(1, np.minimum(t / 0.05, (dur - t) / 0.2))


def sparkle(dur, name, count=10, lo=84, hi=100):
    rng = rng_for(name)
    parts = [(rng.uniform(0, dur * 0.7), chime(midi_hz(rng.integers(lo, hi)), 0.35), rng.uniform(0.3, 0.8))
             for _ in range(count)]
    return place(parts)


def door_open(name):
    t = times(0.7, SR)
    creak_f = 300 + 120 * np.sin(2 * np.pi * 1.3 * t) + 60 * t
    creak = np.tanh(4 * np.sin(phase_of(creak_f, len(t), SR))) * (0.5 + 0.5 * np.sin(2 * np.pi * 31 * t)) * np.sin(np.pi * t / 0.7) * 0.3
    latch = click(1800, 0.04, name)
    return place([(0.0, latch, 0.8), (0.05, lowpass(creak, SR, 2200), 1.0), (0.72, thud(120, 0.15, name, 0.6), 0.5)])


# Each entry: name -> (builder, level). Levels keep frequent menu sounds quieter than events.
EFFECTS = {
    # --- Menus and the main screen
    'SE_Common_Cursor': (lambda: blip(midi_hz(E6), 0.05, 'tri', 0.012), 0.35),
    'SE_Common_Decide': (lambda: place([(0, chime(midi_hz(A5), 0.25), 1.0), (0.06, chime(midi_hz(E6), 0.35), 0.9)]), 0.6),
    'SE_Common_Cancel': (lambda: place([(0, blip(midi_hz(E5), 0.12, 'tri'), 1.0), (0.07, blip(midi_hz(A5 - 12), 0.16, 'tri'), 0.9)]), 0.55),
    'SE_Common_Move': (lambda: place([(0, whoosh(0.16, 'move', 900, 2600), 0.5), (0.12, thud(130, 0.12, 'movet', 0.6), 0.7)]), 0.5),
    'SE_Common_TextNext': (lambda: blip(midi_hz(C6 + 7), 0.04, 'sine', 0.01), 0.3),
    'SE_Common_Load': (lambda: place([(0, whoosh(0.35, 'load', 300, 2500), 0.6), (0.25, arpeggio([C5, G5, C6], 0.06, dur=0.4), 0.8)]), 0.6),
    'SE_Common_Save': (lambda: arpeggio([G5, C6, E6], 0.08, dur=0.5), 0.55),
    'SE_Common_Lock': (lambda: place([(0, click(1400, 0.04, 'lock1'), 1.0), (0.06, thud(160, 0.12, 'lock', 0.8), 0.6)]), 0.55),
    'SE_Common_Place': (lambda: place([(0, thud(110, 0.18, 'place', 0.9), 1.0), (0.01, click(900, 0.03, 'placec'), 0.5)]), 0.7),
    'SE_Common_Remove': (lambda: place([(0, sweep(700, 180, 0.18, 'sine'), 0.8), (0.12, thud(90, 0.15, 'remove', 0.5), 0.6)]), 0.6),
    'SE_Common_BuildFail': (lambda: buzz(110, 0.35, 0.02), 0.5),
    'SE_Common_ProjectClick': (lambda: place([(0, blip(midi_hz(G5), 0.08, 'sine', 0.02), 1.0), (0.0, click(3000, 0.02, 'pclick'), 0.4)]), 0.5),
    'SE_Common_ProjectStart': (lambda: place([(0, sweep(300, 1200, 0.3, 'sine'), 0.5), (0.2, arpeggio([D5, A5], 0.08, dur=0.4), 0.8)]), 0.6),
    'SE_Common_ProjectComplete': (lambda: room(arpeggio([C5, E5, G5, C6, E6], 0.07, dur=0.7), 1.0, 0.25, 'pc'), 0.7),
    'SE_Common_CommissionProgress': (lambda: place([(0, blip(midi_hz(A5), 0.06, 'tri', 0.015), 1.0), (0.08, blip(midi_hz(E6), 0.06, 'tri', 0.015), 0.7)]), 0.4),
    'SE_Common_ActionStart': (lambda: place([(0, blip(midi_hz(C5), 0.1, 'tri'), 0.8), (0.07, blip(midi_hz(G5), 0.14, 'tri'), 1.0)]), 0.5),
    'SE_Common_ActionComplete': (lambda: arpeggio([E5, G5, C6], 0.06, dur=0.45), 0.6),
    'SE_Common_RewardGet': (lambda: room(coins([B5, E6, G6 + 1]), 0.6, 0.2, 'reward'), 0.6),
    'SE_Common_SkillActivate': (lambda: place([(0, sweep(220, 1760, 0.45, 'square'), 0.35), (0.3, sparkle(0.5, 'skill', 8), 0.7)]), 0.6),
    'SE_Common_MentalDown': (lambda: room(arpeggio([E5, C5, A5 - 12], 0.14, voice=bell, dur=0.7, index=1.2), 1.0, 0.3, 'md'), 0.55),
    'SE_Common_MentalBreak': (lambda: place([(0, noise(0.5, 'mbreak', 'high', lo=2500), 0.6), (0.0, sweep(900, 90, 0.8, 'square'), 0.5),
                                              (0.05, arpeggio([B5, F5, C5 - 1], 0.06, voice=bell, dur=0.6), 0.5)]), 0.7),
    'SE_Common_NotifyAchieveUnlock': (lambda: room(arpeggio([G5, B5, D6, G6], 0.08, dur=0.8), 1.2, 0.3, 'ach'), 0.65),
    'SE_Common_NotifyEquipBreak': (lambda: place([(0, thud(140, 0.25, 'eqb', 1.2), 1.0), (0.05, arpeggio([C6, F5 + 1], 0.1, voice=bell, dur=0.5), 0.5)]), 0.65),
    'SE_Common_NotifyScenarioUnlock': (lambda: room(arpeggio([D5, A5, D6, F5 + 13], 0.11, voice=bell, dur=1.0), 1.4, 0.35, 'scn'), 0.6),
    'SE_Common_StreamStart1': (lambda: room(arpeggio([C5, E5, G5, C6], 0.09, dur=0.6) + 0 * 0, 1.0, 0.25, 'ss1'), 0.65),
    'SE_Common_StreamStart2': (lambda: place([(0, whoosh(0.4, 'ss2', 400, 4000), 0.5), (0.3, arpeggio([F5, A5, C6, F5 + 12], 0.07, dur=0.6), 0.9)]), 0.65),
    'SE_Common_StreamEnd': (lambda: room(arpeggio([C6, G5, E5, C5], 0.1, dur=0.6), 1.0, 0.25, 'se'), 0.6),
    'SE_Common_StreamEndJingle': (lambda: fanfare([G5, C6, E6, [C5, E5, G5, C6]], 0.14, 1.2, 'sej'), 0.7),
    'SE_Common_StreamEndJingleA': (lambda: fanfare([E5, G5, A5, B5, [G5 - 12, B5 - 12, D5, G5]], 0.11, 1.1, 'seja'), 0.7),
    'SE_Common_TutorialClear': (lambda: fanfare([C5, E5, G5, [C5, E5, G5, C6]], 0.12, 1.0, 'tc'), 0.7),
    'SE_Common_GameClear': (lambda: fanfare([G5 - 12, C5, E5, G5, C6, [C5, E5, G5, C6, E6]], 0.15, 2.2, 'gc'), 0.75),
    'SE_Common_AllStoryClear': (lambda: fanfare([C5, D5, E5, G5, A5, C6, [F5 - 12, A5 - 12, C5, F5, A5, C6]], 0.16, 2.8, 'asc'), 0.75),
    # --- Story scenes
    'SE_STORY_Bell_Rin': (lambda: room(tremolo(bell(midi_hz(D6 + 12), 1.2, 1.0), 14, 0.4), 0.8, 0.3, 'rin'), 0.5),
    'SE_STORY_Bell_Shan': (lambda: place([(i * 0.05, noise(0.5, 'shan' + str(i), 'high', lo=5000), 0.5) for i in range(4)]
                                          + [(0.0, sparkle(0.6, 'shan', 12, 96, 108), 0.6)]), 0.5),
    'SE_STORY_Bishi': (lambda: place([(0, noise(0.12, 'bishi', 'band', 1500, 6000, env=perc(n_of(0.12), SR, 0.02, 0.001)), 1.0),
                                       (0.0, thud(200, 0.1, 'bishi2', 0.3), 0.5)]), 0.7),
    'SE_STORY_Button_Click': (lambda: place([(0, click(2200, 0.03, 'bc1'), 1.0), (0.06, click(1600, 0.03, 'bc2'), 0.7)]), 0.5),
    'SE_STORY_Cheers': (lambda: room(crowd(2.2, 'cheers', 50, (220, 480), roar=0.3, claps=30), 1.2, 0.2, 'cheers'), 0.7),
    'SE_STORY_Chime': (lambda: room(place([(0, bell(midi_hz(E6), 1.4, 1.2), 1.0), (0.45, bell(midi_hz(C6), 1.8, 1.2), 1.0)]), 1.2, 0.3, 'chime'), 0.55),
    'SE_STORY_Click': (lambda: click(2600, 0.03, 'sclick'), 0.5),
    # Generic story stingers: surprise, question, idea, slump, pop, swish, thud.
    'SE_STORY_Commonn01': (lambda: place([(0, sweep(500, 1600, 0.12, 'sine'), 0.7), (0.1, chime(midi_hz(E6 + 12), 0.3), 0.7)]), 0.6),
    'SE_STORY_Commonn02': (lambda: place([(0, blip(midi_hz(G5), 0.15, 'tri'), 1.0), (0.15, sweep(700, 1100, 0.2, 'sine'), 0.7)]), 0.55),
    'SE_STORY_Commonn03': (lambda: room(arpeggio([C6, E6, G6], 0.05, dur=0.4), 0.7, 0.3, 'c03'), 0.55),
    'SE_STORY_Commonn04': (lambda: place([(0, sweep(600, 150, 0.6, 'sine', curve='lin'), 0.6), (0.55, thud(80, 0.2, 'c04', 0.4), 0.5)]), 0.55),
    'SE_STORY_Commonn05': (lambda: place([(0, sweep(300, 900, 0.06, 'sine'), 1.0), (0.04, blip(900, 0.1, 'sine', 0.03), 0.6)]), 0.6),
    'SE_STORY_Commonn07': (lambda: whoosh(0.35, 'c07', 600, 3500), 0.55),
    'SE_STORY_Commonn08': (lambda: thud(65, 0.4, 'c08', 0.6), 0.8),
    'SE_STORY_Dash': (lambda: place([(0, whoosh(0.4, 'dash', 500, 2500, rising=False), 0.8), (0.0, steps(4, 0.09, 'dashs', 0.5), 0.6)]), 0.6),
    'SE_STORY_Door_Open': (lambda: door_open('door'), 0.65),
    'SE_STORY_Dosu': (lambda: thud(55, 0.5, 'dosu', 0.8), 0.85),
    # Episode ten: a broadcast breaks down and comes back.
    'SE_STORY_EP10_01': (lambda: glitch(0.8, 'ep1001'), 0.5),
    'SE_STORY_EP10_02': (lambda: static(1.5, 'ep1002'), 0.45),
    'SE_STORY_EP10_03': (lambda: place([(0, sweep(880, 55, 1.2, 'square'), 0.5), (0.0, static(1.2, 'ep1003'), 0.3)]), 0.55),
    'SE_STORY_EP10_04': (lambda: heartbeat(3, 'ep1004'), 0.8),
    'SE_STORY_EP10_05': (lambda: alarm(1.6), 0.3),
    'SE_STORY_EP10_06': (lambda: rumble(2.0, 'ep1006'), 0.8),
    'SE_STORY_EP10_07': (lambda: room(place([(0, sweep(110, 880, 1.4, 'sine'), 0.6), (0.9, sparkle(0.8, 'ep1007', 10), 0.6)]), 1.5, 0.35, 'ep1007'), 0.6),
    'SE_STORY_EP10_08': (lambda: place([(0, click(1200, 0.04, 'ep1008'), 1.0), (0.05, sweep(60, 1000, 0.5, 'sine', env=np.linspace(0, 1, n_of(0.5)) ** 2), 0.6),
                                         (0.55, blip(1000, 0.3, 'sine', 0.2), 0.5)]), 0.55),
    'SE_STORY_EP10_09': (lambda: room(arpeggio([A5 - 12, C5, E5, A5, C6], 0.18, voice=bell, dur=1.2, index=1.0), 1.8, 0.4, 'ep1009'), 0.55),
    'SE_STORY_EP10_10': (lambda: place([(i * 0.12, blip(midi_hz(C6 + (i % 2) * 5), 0.08, 'square', 0.03), 1.0) for i in range(8)]), 0.4),
    'SE_STORY_EP10_11': (lambda: room(fanfare([D5, F5 + 1, A5, [D5, F5 + 1, A5, D6]], 0.2, 2.0, 'ep1011'), 1.5, 0.2, 'ep1011b'), 0.7),
    'SE_STORY_Gaya': (lambda: crowd(2.5, 'gaya', 40, (150, 320)), 0.5),
    'SE_STORY_Goku_tei': (lambda: place([(0, thud(45, 0.7, 'goku', 0.3), 1.0), (0.05, rumble(1.0, 'goku2'), 0.5)]), 0.8),
    'SE_STORY_Haishin_end': (lambda: place([(0, click(1000, 0.05, 'he'), 0.8), (0.04, sweep(1200, 80, 0.4, 'sine'), 0.6),
                                             (0.1, static(0.35, 'he2'), 0.25)]), 0.55),
    'SE_STORY_Hokou': (lambda: steps(6, 0.42, 'hokou', 0.7), 0.65),
    'SE_STORY_Holo_Window': (lambda: place([(0, sweep(400, 2400, 0.25, 'sine'), 0.5), (0.18, chime(midi_hz(A5 + 12), 0.5, 0.5), 0.6),
                                             (0.2, tremolo(blip(1800, 0.3, 'tri', 0.1), 30, 0.6), 0.3)]), 0.5),
    'SE_STORY_Josho': (lambda: room(place([(0, sweep(200, 1600, 1.0, 'sine', env=np.linspace(0, 1, n_of(1.0)) ** 0.7 * np.linspace(1, 0.2, n_of(1.0))), 0.6),
                                           (0.0, whoosh(1.0, 'josho', 300, 4000), 0.4)]), 1.0, 0.25, 'josho'), 0.6),
    'SE_STORY_Kaisou': (lambda: room(reverse(room(arpeggio([C6, A5, F5, D5, A5 - 12], 0.07, voice=chime, dur=0.9), 1.5, 0.6, 'kai')), 1.5, 0.3, 'kai2'), 0.5),
    'SE_STORY_Kira': (lambda: room(sparkle(0.6, 'kira', 6, 96, 104), 0.8, 0.3, 'kira'), 0.55),
    'SE_STORY_Kirikae': (lambda: whoosh(0.45, 'kirikae', 300, 2800), 0.55),
    'SE_STORY_Kirikae2': (lambda: place([(0, whoosh(0.3, 'kirikae2', 2800, 400, rising=True), 0.6), (0.22, chime(midi_hz(D6), 0.4), 0.5)]), 0.55),
    'SE_STORY_Studium': (lambda: room(crowd(3.0, 'studium', 80, (200, 520), roar=0.6, claps=60), 2.0, 0.35, 'studium'), 0.7),
    'SE_STORY_Taoreru': (lambda: place([(0, whoosh(0.25, 'tao', 2000, 500, rising=False), 0.4), (0.22, thud(70, 0.45, 'tao', 1.0), 1.0),
                                         (0.4, thud(90, 0.2, 'tao2', 0.8), 0.4)]), 0.8),
    'SE_STORY_Vanish': (lambda: room(place([(0, sweep(1600, 200, 0.7, 'sine'), 0.4), (0.0, sparkle(0.7, 'vanish', 10, 90, 102), 0.6)]), 1.0, 0.4, 'vanish'), 0.5),
    # --- The live stream
    'SE_Stream_AppearEffect': (lambda: room(place([(0, whoosh(0.4, 'appear', 500, 5000), 0.5), (0.25, sparkle(0.6, 'appear', 8), 0.7)]), 0.9, 0.3, 'appear'), 0.6),
    'SE_Stream_ChoiceExecute': (lambda: place([(0, chime(midi_hz(D6), 0.25), 1.0), (0.05, chime(midi_hz(A5 + 12), 0.35), 0.8)]), 0.6),
    'SE_Stream_ChoiceSuccess': (lambda: room(arpeggio([C6, E6, G6], 0.07, dur=0.5), 0.8, 0.25, 'cs'), 0.6),
    'SE_Stream_ChoiceFail': (lambda: place([(0, buzz(196, 0.18), 0.8), (0.2, buzz(147, 0.3), 0.8)]), 0.45),
    'SE_Stream_FanComment': (lambda: place([(0, sweep(600, 1400, 0.07, 'sine'), 0.8), (0.05, blip(1400, 0.08, 'sine', 0.02), 0.5)]), 0.4),
    'SE_Stream_HyperChatBlue': (lambda: coins([G5, D6]), 0.55),
    'SE_Stream_HyperChatYellow': (lambda: coins([A5, E6, A5 + 12]), 0.6),
    'SE_Stream_HyperChatRed': (lambda: room(coins([C6, E6, G6, C6 + 12], 0.06), 0.8, 0.25, 'hcr'), 0.65),
    'SE_Stream_IntroGesture': (lambda: place([(0, whoosh(0.25, 'intro', 800, 3000), 0.4), (0.12, arpeggio([G5, C6, D6], 0.06, dur=0.4), 0.8)]), 0.55),
    'SE_Stream_OutroGesture': (lambda: place([(0, arpeggio([D6, B5, G5], 0.08, dur=0.45), 0.8), (0.1, whoosh(0.3, 'outro', 2500, 600, rising=False), 0.3)]), 0.55),
    'SE_Stream_ResultCount': (lambda: blip(midi_hz(B5 + 12), 0.05, 'square', 0.012), 0.3),
    'SE_Stream_ScoreGame': (lambda: place([(i * 0.05, blip(midi_hz(n), 0.07, 'square', 0.03), 1.0) for i, n in enumerate([C6, E6, G6])]), 0.4),
    'SE_Stream_ScorePlanning': (lambda: arpeggio([F5, A5, C6], 0.05, voice=bell, dur=0.4, index=1.0), 0.5),
    'SE_Stream_ScoreTalk': (lambda: place([(0, blip(midi_hz(E5), 0.1, 'tri'), 1.0), (0.06, blip(midi_hz(A5), 0.12, 'tri'), 1.0)]), 0.5),
    'SE_Stream_ScoreVoice': (lambda: room(place([(0, chime(midi_hz(G5), 0.4), 0.7), (0.06, chime(midi_hz(D6), 0.5), 0.7)]), 0.7, 0.3, 'sv'), 0.5),
}


def render(name):
    build, level = EFFECTS[name]
    x = np.asarray(build(), dtype=float)
    x = x - np.mean(x)
    peak = np.abs(x).max() + 1e-9
    return fade_edges(x / peak * level, SR, 0.001, 0.015)
