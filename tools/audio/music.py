# The game's music: each track is a little arrangement (tempo, key, chords, parts) played by
# the instruments of synth.py into a loop of whole bars. Notes and the room's echo that run
# past the end wrap round to the start, so a track loops with no seam and no fade.
import numpy as np

from synth import DRUMS, INSTRUMENTS, midi_hz, reverb_ir, rng_for

MUSIC_RATE = 32000
MIN_SECONDS = 31.0

MODES = {
    'major': [0, 2, 4, 5, 7, 9, 11],
    'minor': [0, 2, 3, 5, 7, 8, 10],
    'dorian': [0, 2, 3, 5, 7, 9, 10],
    'mixolydian': [0, 2, 4, 5, 7, 9, 10],
    'harmonic': [0, 2, 3, 5, 7, 8, 11],
}

# Drum grooves: one bar of 16th-note steps per voice ('x' full, 'o' soft, '.' rest).
GROOVES = {
    'none': {},
    'soft': {'kick': 'x.......x.......', 'rim': '....o.......o...', 'shaker': 'o.o.o.o.o.o.o.o.'},
    'pop': {'kick': 'x.......x.x.....', 'snare': '....x.......x...', 'hat': 'x.o.x.o.x.o.x.o.'},
    'four': {'kick': 'x...x...x...x...', 'clap': '....x.......x...', 'hat': '..o...o...o...o.', 'ohat': '..x...x...x...x.'},
    'drive': {'kick': 'x..x..x.x..x..x.', 'snare': '....x.......x...', 'hat': 'xoxoxoxoxoxoxoxo'},
    'lofi': {'kick': 'x......x..x.....', 'snare': '....x.......x..o', 'hat': 'x.o.x.o.x.oox.o.'},
    'chip': {'kick': 'x...x...x...x...', 'snare': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.'},
    'half': {'kick': 'x.........x.....', 'snare': '........x.......', 'hat': 'o...o...o...o...'},
    'tense': {'kick': 'x.....x...x.....', 'tom_lo': '........o.....o.', 'hat': 'o.oo.o.oo.o.oo.o', 'rim': '....x.......x...'},
    'waltz': {'kick': 'x...........', 'rim': '....o...o...', 'shaker': 'o.o.o.o.o.o.'},
    'ballad': {'kick': 'x.......x.....o.', 'rim': '....o.......o...', 'hat': 'o...o...o...o...'},
}

# Melody rhythms for one bar, in beats (negative: a rest); chosen per phrase.
RHYTHMS_4 = [
    [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1.5, 0.5, 1, 1], [2, 1, 1],
    [0.75, 0.75, 0.5, 1, 1], [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, -1], [1, -0.5, 0.5, 1, 1],
    [0.5] * 8, [3, 1],
]
RHYTHMS_SLOW = [[2, 2], [3, 1], [1, 1, 2], [4], [1.5, 0.5, 2], [2, 1, 1]]
RHYTHMS_3 = [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [3], [1, 0.5, 0.5, 1]]


class Track:
    def __init__(self, name, bpm, key, mode, progression, parts, groove='none', beats=4,
                 rhythms=None, melody_range=(12, 24), reverb=(1.6, 0.22), swing=0.0, gain=1.0,
                 chord_rate=1):
        self.name = name
        self.bpm = bpm
        self.key = key              # MIDI note of the tonic (in the bass octave)
        self.scale = MODES[mode]
        self.progression = progression  # scale degrees (0-based); a string 'd7' adds a seventh
        self.parts = parts
        self.groove = groove
        self.beats = beats
        self.rhythms = rhythms or (RHYTHMS_3 if beats == 3 else RHYTHMS_4)
        self.melody_range = melody_range
        self.reverb = reverb
        self.swing = swing
        self.gain = gain
        self.chord_rate = chord_rate  # chords per bar

    # --- Harmony

    def degree_note(self, degree, octave_base):
        octave, step = divmod(degree, 7)
        return octave_base + 12 * octave + self.scale[step]

    def chord_at(self, bar, half=0):
        index = (bar * self.chord_rate + half) % len(self.progression)
        chord = str(self.progression[index])
        seventh = chord.endswith('7')
        degree = int(chord.rstrip('7'))
        tones = [degree, degree + 2, degree + 4] + ([degree + 6] if seventh else [])
        return degree, tones

    def chord_for_beat(self, bar, beat):
        half = int(beat * self.chord_rate // self.beats) if self.chord_rate > 1 else 0
        return self.chord_at(bar, half)

    # --- Length

    def bar_seconds(self):
        return self.beats * 60.0 / self.bpm

    def bar_count(self):
        per_cycle = max(1, len(self.progression) // self.chord_rate)
        cycles = 1
        while cycles * per_cycle * self.bar_seconds() < MIN_SECONDS:
            cycles += 1
        bars = cycles * per_cycle
        return bars + (bars % 2)  # phrases come in pairs of bars


class Renderer:
    """Mixes notes into a stereo loop; anything past the end wraps to the start."""

    def __init__(self, track):
        self.track = track
        self.sr = MUSIC_RATE
        self.beat = 60.0 / track.bpm
        self.bars = track.bar_count()
        self.length = int(round(self.bars * track.bar_seconds() * self.sr))
        self.dry = np.zeros((self.length, 2))
        self.send = np.zeros((self.length, 2))
        self.rng = rng_for(track.name)

    def at(self, bar, beat):
        step = beat
        if self.track.swing and (beat * 2) % 1 == 0 and (beat * 2) % 2 == 1:
            step = beat + self.track.swing * 0.5
        return (bar * self.track.beats + step) * self.beat

    def mix(self, signal, start_seconds, gain, pan, send):
        start = int(round(start_seconds * self.sr)) % self.length
        left = np.cos((pan + 1) * np.pi / 4) * gain
        right = np.sin((pan + 1) * np.pi / 4) * gain
        pos = 0
        while pos < len(signal):
            chunk = min(len(signal) - pos, self.length - start)
            piece = signal[pos:pos + chunk]
            self.dry[start:start + chunk, 0] += piece * left
            self.dry[start:start + chunk, 1] += piece * right
            self.send[start:start + chunk, 0] += piece * left * send
            self.send[start:start + chunk, 1] += piece * right * send
            pos += chunk
            start = 0

    def note(self, instrument, midi, start_seconds, dur_seconds, vel, gain, pan, send):
        signal = INSTRUMENTS[instrument](midi_hz(midi), dur_seconds, self.sr, vel, self.rng)
        self.mix(signal, start_seconds, gain, pan, send)

    def finish(self):
        seconds, wet = self.track.reverb
        out = self.dry.copy()
        for ch in range(2):
            ir = reverb_ir(self.sr, seconds, self.rng)
            n = self.length + len(ir) - 1
            size = 1 << (n - 1).bit_length()
            tail = np.fft.irfft(np.fft.rfft(self.send[:, ch], size) * np.fft.rfft(ir, size), size)[:n]
            # fold the echo of the loop's end back onto its start
            folded = tail[: self.length].copy()
            rest = tail[self.length:]
            while len(rest):
                take = min(len(rest), self.length)
                folded[:take] += rest[:take]
                rest = rest[take:]
            out[:, ch] += folded * wet
        peak = np.abs(out).max() + 1e-9
        out = np.tanh(1.3 * out / peak) / np.tanh(1.3)
        return out * 0.86 * self.track.gain


# --- Parts ---------------------------------------------------------------------------------

def part_chords(r, voicing):
    t = r.track
    octave = t.key + 12 + voicing.get('octave', 0)
    style = voicing.get('style', 'sustain')
    for bar in range(r.bars):
        for half in range(t.chord_rate):
            _, tones = t.chord_at(bar, half)
            notes = [t.degree_note(d, octave) for d in tones]
            span = t.beats / t.chord_rate
            base_beat = half * span
            if style == 'sustain':
                hits = [(base_beat, span)]
            elif style == 'offbeat':
                hits = [(base_beat + b + 0.5, 0.4) for b in range(int(span))]
            elif style == 'quarter':
                hits = [(base_beat + b, 0.8) for b in range(int(span))]
            elif style == 'push':
                hits = [(base_beat, 1.4), (base_beat + 1.5, 1.0), (base_beat + 3, 0.9)][: max(1, int(span) - 1)]
            else:  # 'waltz': the bass beat is left to the bass
                hits = [(base_beat + b, 0.8) for b in range(1, int(span))]
            for beat, length in hits:
                for i, note in enumerate(notes):
                    r.note(voicing['inst'], note, r.at(bar, beat) + 0.004 * i, length * r.beat,
                           voicing.get('vel', 0.5), voicing.get('gain', 0.5), voicing.get('pan', 0.0) + 0.15 * (i - 1),
                           voicing.get('send', 0.4))


def part_bass(r, voicing):
    t = r.track
    pattern = voicing.get('pattern', 'root')
    for bar in range(r.bars):
        for half in range(t.chord_rate):
            degree, tones = t.chord_at(bar, half)
            root = t.degree_note(degree % 7, t.key - 12 + voicing.get('octave', 12))
            fifth = t.degree_note(degree % 7 + 4, t.key - 12 + voicing.get('octave', 12))
            span = t.beats / t.chord_rate
            b0 = half * span
            if pattern == 'root':
                hits = [(b0, span * 0.9, root)]
            elif pattern == 'pulse':
                hits = [(b0 + b, 0.8, root) for b in range(int(span))]
            elif pattern == 'eighths':
                hits = [(b0 + b * 0.5, 0.4, root if b % 4 != 3 else fifth) for b in range(int(span * 2))]
            elif pattern == 'walk':
                line = [root, fifth, root + 12, fifth]
                hits = [(b0 + b, 0.9, line[b % 4]) for b in range(int(span))]
            elif pattern == 'waltz':
                hits = [(b0, 0.9, root)]
            else:  # 'syncop'
                hits = [(b0, 0.7, root), (b0 + 1.5, 0.4, root), (b0 + 2.5, 0.4, fifth), (b0 + 3, 0.8, root)][: int(span) + 0]
            for beat, length, note in hits:
                r.note(voicing.get('inst', 'bass'), note, r.at(bar, beat), length * r.beat,
                       voicing.get('vel', 0.8), voicing.get('gain', 0.7), voicing.get('pan', 0.0), voicing.get('send', 0.1))


def part_arp(r, voicing):
    t = r.track
    octave = t.key + 24 + voicing.get('octave', 0)
    step = voicing.get('step', 0.5)
    shape = voicing.get('shape', [0, 1, 2, 1])
    for bar in range(r.bars):
        count = int(round(t.beats / step))
        for i in range(count):
            beat = i * step
            _, tones = t.chord_for_beat(bar, beat)
            idx = shape[i % len(shape)]
            note = t.degree_note(tones[idx % len(tones)] + 7 * (idx // len(tones)), octave)
            r.note(voicing['inst'], note, r.at(bar, beat), step * r.beat * voicing.get('length', 0.9),
                   voicing.get('vel', 0.5), voicing.get('gain', 0.35), voicing.get('pan', 0.3), voicing.get('send', 0.5))


def make_phrase(rng, rhythms, beats):
    rhythm = list(rhythms[rng.integers(len(rhythms))])
    if abs(sum(abs(d) for d in rhythm) - beats) > 1e-6:
        rhythm = [beats]
    moves = [int(m) for m in rng.choice([-2, -1, -1, 0, 1, 1, 2, 3, -3, -1, 1], size=len(rhythm))]
    return rhythm, moves


def part_melody(r, voicing):
    t = r.track
    rng = rng_for(t.name + voicing.get('seed', 'melody'))
    low, high = t.melody_range
    low += t.key + 12
    high += t.key + 12
    rhythms = voicing.get('rhythms', t.rhythms)
    # Four phrases of one bar: A and B form the question, C varies it, D closes on the tonic.
    phrases = [make_phrase(rng, rhythms, t.beats) for _ in range(4)]
    form = voicing.get('form', [0, 1, 0, 2, 0, 1, 2, 3])
    degree_pos = 7 * ((low - t.key) // 12) + 2  # start on the third of the middle octave

    def note_of(deg):
        return t.degree_note(deg, t.key)

    def in_range(deg):
        return low <= note_of(deg) <= high

    harmony = voicing.get('harmony')  # scale steps below for a second voice
    for bar in range(r.bars):
        if voicing.get('rest_every') and bar % voicing['rest_every'] == voicing['rest_every'] - 1:
            continue
        which = form[bar % len(form)]
        if bar % len(form) == len(form) - 1:
            which = 3
        rhythm, moves = phrases[which]
        beat = 0.0
        for i, (dur, move) in enumerate(zip(rhythm, moves)):
            length = abs(dur)
            if dur > 0:
                _, tones = t.chord_for_beat(bar, beat)
                strong = beat % 1 == 0 and (beat % 2 == 0 or length >= 1)
                last_note = which == 3 and i == len(rhythm) - 1
                prev = degree_pos
                target = prev + move
                if strong or last_note:
                    # strong beats land on a chord tone (the phrase's end on the tonic), moving the
                    # way the contour goes and staying in the voice's range
                    pool = [tones[0]] if last_note else tones
                    cands = [c + 7 * o for c in pool for o in range(-2, 6) if in_range(c + 7 * o)]
                    ahead = [c for c in cands if (c - prev) * move > 0] if move else cands
                    if not ahead:  # at the edge of the range the line turns back
                        ahead = [c for c in cands if (c - prev) * move < 0]
                    degree_pos = min(ahead or cands, key=lambda c: (abs(c - target), abs(c - prev), c))
                else:
                    degree_pos = target if in_range(target) else prev - move
                midi = note_of(degree_pos)
                vel = voicing.get('vel', 0.7) * (1.0 if beat % 1 == 0 else 0.85)
                inst = voicing['inst']
                if isinstance(inst, list):
                    inst = inst[(bar * 3 + i) % len(inst)]
                r.note(inst, midi, r.at(bar, beat), length * r.beat * voicing.get('legato', 0.92),
                       vel, voicing.get('gain', 0.6), voicing.get('pan', 0.0), voicing.get('send', 0.35))
                if harmony:
                    r.note(inst, note_of(degree_pos - harmony), r.at(bar, beat) + 0.01,
                           length * r.beat * voicing.get('legato', 0.92), vel * 0.8, voicing.get('gain', 0.6) * 0.7,
                           -voicing.get('pan', 0.0) - 0.3, voicing.get('send', 0.35))
            beat += length


def part_drums(r, voicing):
    t = r.track
    groove = GROOVES[voicing.get('groove', t.groove)]
    steps_per_beat = 4
    fill_every = voicing.get('fill_every', 8)
    hits = {}
    for name in sorted(set(groove) | ({'tom_hi', 'tom_lo', 'crash'} if fill_every else set())):
        hits[name] = [DRUMS[name](r.sr, r.rng, 1.0) for _ in range(3)]  # small round robin
    pans = {'hat': 0.35, 'ohat': 0.35, 'shaker': -0.4, 'rim': -0.2, 'tom_hi': 0.3, 'tom_lo': -0.3, 'crash': 0.2}
    for bar in range(r.bars):
        fill = fill_every and bar % fill_every == fill_every - 1
        for name, pattern in groove.items():
            for s, ch in enumerate(pattern):
                if ch == '.':
                    continue
                if fill and s >= len(pattern) - 4 and name != 'hat':
                    continue
                vel = 1.0 if ch == 'x' else 0.55
                beat = s / steps_per_beat
                sample = hits[name][(bar + s) % 3]
                r.mix(sample * vel, r.at(bar, beat), voicing.get('gain', 0.6), pans.get(name, 0.0),
                      0.15 if name in ('snare', 'clap', 'rim') else 0.05)
        if fill:
            last = t.beats - 1
            for k, name in enumerate(['tom_hi', 'tom_hi', 'tom_lo', 'tom_lo']):
                r.mix(hits[name][k % 3] * 0.7, r.at(bar, last + k * 0.25), voicing.get('gain', 0.6), pans[name], 0.1)
        if fill_every and bar % fill_every == 0 and voicing.get('crash', True):
            r.mix(hits['crash'][0], r.at(bar, 0), voicing.get('gain', 0.6) * 0.7, 0.2, 0.1)


PARTS = {'chords': part_chords, 'bass': part_bass, 'arp': part_arp, 'melody': part_melody, 'drums': part_drums}


def render(track):
    r = Renderer(track)
    for voicing in track.parts:
        PARTS[voicing['part']](r, voicing)
    return r.finish()


def C(part, **kw):
    kw['part'] = part
    return kw


# --- The tracks ----------------------------------------------------------------------------
# Keys are MIDI tonics in the bass octave: 48 C, 50 D, 52 E, 53 F, 55 G, 57 A, 45 A below.

TRACKS = [
    # Title, first pass: a bright bell-and-pad figure that the second loop grows from.
    Track('BGM_OP_InstLoop_A_Master', 112, 50, 'major', [0, 4, 5, 3], [
        C('chords', inst='pad', vel=0.5, gain=0.45, send=0.5),
        C('arp', inst='bell', step=0.5, shape=[0, 1, 2, 3, 2, 1], gain=0.3, pan=0.35, send=0.6),
        C('bass', pattern='root', gain=0.55),
        C('melody', inst='glock', gain=0.5, pan=-0.2, form=[0, 1, 0, 2], rhythms=RHYTHMS_SLOW),
        C('drums', groove='soft', gain=0.45, fill_every=0),
    ], reverb=(2.2, 0.3)),
    # Title, main loop: the same key and chords, now with a band and a singing lead.
    Track('BGM_OP_InstLoop_B_Master', 112, 50, 'major', [0, 4, 5, 3], [
        C('chords', inst='pad', vel=0.5, gain=0.4, send=0.45),
        C('chords', inst='epiano', style='push', vel=0.45, gain=0.35, octave=0, pan=-0.2),
        C('arp', inst='bell', step=0.5, shape=[0, 1, 2, 3, 2, 1], gain=0.22, pan=0.35, send=0.6),
        C('bass', pattern='syncop', inst='synthbass', gain=0.6),
        C('melody', inst='lead', gain=0.5, form=[0, 1, 0, 2, 0, 1, 2, 3]),
        C('drums', groove='pop', gain=0.55),
    ], reverb=(1.8, 0.25)),
    # Opening instrumental: fast and glad, four-on-the-floor.
    Track('OP_Inst', 128, 52, 'major', [0, 5, 3, 4], [
        C('chords', inst='strings', vel=0.5, gain=0.4),
        C('chords', inst='pluck', style='offbeat', vel=0.5, gain=0.35, octave=12, pan=0.3),
        C('bass', pattern='eighths', inst='synthbass', gain=0.55),
        C('melody', inst='lead', gain=0.55, seed='op'),
        C('drums', groove='four', gain=0.6),
    ]),
    # Opening duet: the same spirit, two voices a third apart.
    Track('BGM_OP_Duo', 128, 52, 'major', [3, 4, 2, 5, 3, 4, 0, 0], [
        C('chords', inst='pad', vel=0.5, gain=0.4),
        C('chords', inst='piano', style='quarter', vel=0.45, gain=0.3, pan=-0.25),
        C('bass', pattern='eighths', gain=0.6),
        C('melody', inst=['voice_a', 'voice_o', 'voice_e'], gain=0.6, harmony=2, pan=0.2, seed='duo'),
        C('drums', groove='four', gain=0.55),
    ]),
    # The town: an easy-going walk with a plucked tune and a swung beat.
    Track('BGM_Main', 100, 53, 'major', ['07', 5, '17', '47'], [
        C('chords', inst='epiano', style='push', vel=0.5, gain=0.45),
        C('bass', pattern='walk', gain=0.6),
        C('melody', inst='pluck', gain=0.55, pan=0.15, seed='town'),
        C('arp', inst='glock', step=1.0, shape=[2, 1, 3, 0], gain=0.18, pan=-0.4, send=0.7),
        C('drums', groove='lofi', gain=0.5),
    ], swing=0.16),
    # Stream of a game: chiptune drive.
    Track('BGM_Streaming_Game', 144, 57, 'minor', [0, 5, 2, 6], [
        C('arp', inst='square', step=0.25, shape=[0, 1, 2, 3], gain=0.25, octave=-12, pan=-0.3, send=0.2),
        C('bass', pattern='eighths', inst='synthbass', gain=0.55),
        C('melody', inst='square', gain=0.45, pan=0.25, seed='game'),
        C('drums', groove='chip', gain=0.55),
    ], reverb=(1.0, 0.12), melody_range=(0, 14)),
    # Planning stream: thoughtful electric piano on a steady pulse.
    Track('BGM_Streaming_Plan', 92, 55, 'major', ['07', '37', '27', '47'], [
        C('chords', inst='epiano', style='sustain', vel=0.5, gain=0.45),
        C('bass', pattern='pulse', gain=0.55),
        C('arp', inst='pluck', step=0.5, shape=[0, 2, 1, 3], gain=0.25, pan=0.4),
        C('melody', inst='flute', gain=0.45, rest_every=4, seed='plan', rhythms=RHYTHMS_SLOW),
        C('drums', groove='half', gain=0.45),
    ]),
    # Talk stream: a mellow loop that leaves room for chatter.
    Track('BGM_Streaming_Talk', 84, 50, 'dorian', ['07', '37'], [
        C('chords', inst='epiano', style='push', vel=0.45, gain=0.45),
        C('bass', pattern='syncop', gain=0.6),
        C('melody', inst='glock', gain=0.35, rest_every=4, seed='talk'),
        C('drums', groove='lofi', gain=0.5),
    ], swing=0.2),
    # Singing stream: a gentle waltz with a voice.
    Track('BGM_Streaming_Voice', 96, 48, 'major', [0, 5, 3, 4], [
        C('chords', inst='strings', style='sustain', vel=0.45, gain=0.4),
        C('chords', inst='piano', style='waltz', vel=0.4, gain=0.3, pan=-0.2),
        C('bass', pattern='waltz', gain=0.55),
        C('melody', inst='voice_o', gain=0.55, seed='voice'),
        C('drums', groove='waltz', gain=0.4),
    ], beats=3, reverb=(2.0, 0.3)),
    # Story, everyday scenes: warm and light.
    Track('BGM_Story_Main', 96, 55, 'major', [0, 2, 5, 4], [
        C('chords', inst='piano', style='quarter', vel=0.45, gain=0.4),
        C('chords', inst='pad', vel=0.4, gain=0.3),
        C('bass', pattern='root', gain=0.55),
        C('melody', inst='flute', gain=0.5, seed='story'),
        C('drums', groove='soft', gain=0.4),
    ]),
    # Story, on stage: bright and quick.
    Track('BGM_Story_Live', 150, 50, 'mixolydian', [0, 6, 3, 0], [
        C('chords', inst='strings', vel=0.5, gain=0.4),
        C('chords', inst='pluck', style='offbeat', vel=0.5, gain=0.3, octave=12, pan=-0.3),
        C('bass', pattern='eighths', inst='synthbass', gain=0.55),
        C('melody', inst='lead', gain=0.55, seed='live'),
        C('drums', groove='drive', gain=0.6),
    ]),
    # Story, streaming scenes: playful pizzicato.
    Track('BGM_Story_Stream', 116, 53, 'major', [0, 3, 4, 0, 5, 1, 4, 4], [
        C('chords', inst='pluck', style='quarter', vel=0.45, gain=0.35),
        C('bass', pattern='pulse', gain=0.5),
        C('melody', inst='epiano', gain=0.5, seed='sstream'),
        C('arp', inst='glock', step=0.5, shape=[0, 2], gain=0.15, pan=0.45),
        C('drums', groove='pop', gain=0.45),
    ]),
    # Story, tears: slow piano over strings in a minor key.
    Track('BGM_Story_Cry', 66, 45, 'minor', [0, 5, 2, 6, 3, 0, 4, 4], [
        C('chords', inst='strings', vel=0.45, gain=0.45),
        C('arp', inst='piano', step=1.0, shape=[0, 1, 2, 1], gain=0.3, octave=-12, pan=-0.2),
        C('bass', pattern='root', gain=0.45),
        C('melody', inst='piano', gain=0.55, seed='cry', rhythms=RHYTHMS_SLOW),
    ], reverb=(2.6, 0.35)),
    # Story, low spirits: a sparse, drifting minor loop.
    Track('BGM_Story_Down', 72, 52, 'minor', [0, 3, 0, 4], [
        C('chords', inst='pad', vel=0.45, gain=0.45),
        C('arp', inst='epiano', step=0.5, shape=[0, 2, 1, 2], gain=0.25, pan=0.3),
        C('bass', pattern='root', gain=0.45),
        C('melody', inst='flute', gain=0.4, rest_every=2, seed='down', rhythms=RHYTHMS_SLOW),
        C('drums', groove='ballad', gain=0.35, fill_every=0),
    ], reverb=(2.4, 0.32)),
    # Story, serious turns: an ostinato over a harmonic-minor bass, no tune to lean on.
    Track('BGM_Story_Serious', 104, 45, 'harmonic', [0, 0, 5, 4], [
        C('chords', inst='strings', vel=0.45, gain=0.4, octave=-12),
        C('arp', inst='pluck', step=0.25, shape=[0, 1, 0, 2], gain=0.3, octave=-12, pan=-0.2),
        C('bass', pattern='eighths', gain=0.55),
        C('melody', inst='strings', gain=0.35, rest_every=2, seed='serious', rhythms=RHYTHMS_SLOW),
        C('drums', groove='tense', gain=0.5),
    ]),
    # Story opening: hopeful, the title's motif in a new key.
    Track('BGM_Story_Op_Inst_Loop', 108, 53, 'major', [0, 4, 5, 3], [
        C('chords', inst='strings', vel=0.5, gain=0.4),
        C('arp', inst='bell', step=0.5, shape=[0, 1, 2, 3, 2, 1], gain=0.25, pan=0.35, send=0.6),
        C('bass', pattern='pulse', gain=0.55),
        C('melody', inst='flute', gain=0.5, seed='storyop'),
        C('drums', groove='pop', gain=0.45),
    ]),
    # The insert song: a sung verse and chorus over a full band.
    Track('BGM_InsertSong', 124, 50, 'major', [0, 4, 5, 2, 3, 0, 3, 4], [
        C('chords', inst='pad', vel=0.5, gain=0.35),
        C('chords', inst='piano', style='push', vel=0.45, gain=0.35, pan=-0.25),
        C('bass', pattern='syncop', gain=0.6),
        C('melody', inst=['voice_a', 'voice_e', 'voice_o', 'voice_i', 'voice_a', 'voice_u'], gain=0.7,
          seed='song', legato=0.97, form=[0, 1, 0, 2, 1, 1, 2, 3]),
        C('arp', inst='glock', step=0.5, shape=[2, 1, 0, 1], gain=0.12, pan=0.45),
        C('drums', groove='pop', gain=0.55),
    ], reverb=(2.0, 0.28)),
]
