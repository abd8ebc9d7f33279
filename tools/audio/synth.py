# Small deterministic synthesiser: instruments, drums, filters, reverb and the Ogg writer
# shared by the music and the sound effects. Everything is plain NumPy; randomness comes
# only from generators seeded by a name, so a run gives the same samples every time.
import os
import shutil
import subprocess
import tempfile
import wave
import zlib

try:
    import numpy as np
except ImportError:  # pragma: no cover - a hint instead of a trace
    raise SystemExit('NumPy is missing: run with the system Python (Debian package python3-numpy)')


def seed_of(name):
    # zlib's CRC is stable across runs (Python's own string hash is salted per process).
    return zlib.crc32(name.encode('utf-8'))


def rng_for(name):
    return np.random.default_rng(seed_of(name))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def times(dur, sr):
    return np.arange(max(1, int(round(dur * sr)))) / sr


# --- Envelopes -----------------------------------------------------------------------------

def adsr(n, sr, a=0.005, d=0.1, s=0.7, r=0.1, hold=None):
    """Attack, decay, sustain level and release; the note sounds `hold` seconds before release
    (the rest of the n samples, less the release, by default)."""
    t = np.arange(n) / sr
    total = n / sr
    hold = max(0.0, total - r) if hold is None else hold
    env = np.empty(n)
    env[:] = s
    att = t < a
    env[att] = t[att] / max(a, 1e-6)
    dec = (t >= a) & (t < a + d)
    env[dec] = 1.0 - (1.0 - s) * (t[dec] - a) / max(d, 1e-6)
    rel = t >= hold
    level_at_hold = s if hold >= a + d else (hold / max(a, 1e-6) if hold < a else 1.0 - (1.0 - s) * (hold - a) / max(d, 1e-6))
    env[rel] = level_at_hold * np.clip(1.0 - (t[rel] - hold) / max(r, 1e-6), 0.0, 1.0)
    return env


def perc(n, sr, decay, attack=0.002):
    t = np.arange(n) / sr
    return np.minimum(1.0, t / attack) * np.exp(-t / decay)


def fade_edges(x, sr, fin=0.002, fout=0.01):
    n = len(x)
    a = min(n, max(1, int(fin * sr)))
    b = min(n, max(1, int(fout * sr)))
    x = x.copy()
    x[:a] *= np.linspace(0.0, 1.0, a)
    x[n - b:] *= np.linspace(1.0, 0.0, b)
    return x


# --- Filters (done in the frequency domain: the signals are short or rendered once) --------

def spectral(x, sr, gain_fn):
    n = len(x)
    size = 1 << (n - 1).bit_length()
    spec = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / sr)
    return np.fft.irfft(spec * gain_fn(freqs), size)[:n]


def lowpass(x, sr, cutoff, order=2):
    return spectral(x, sr, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(x, sr, cutoff, order=2):
    return spectral(x, sr, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, sr, centre, width):
    return spectral(x, sr, lambda f: np.exp(-0.5 * ((f - centre) / width) ** 2))


# --- Oscillators ---------------------------------------------------------------------------

def phase_of(freq, n, sr):
    """Running phase (radians) of a frequency that may change per sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2.0 * np.pi * np.cumsum(f) / sr


def additive(freq, n, sr, amps, decays=None, vibrato=0.0, vib_rate=5.5, vib_delay=0.15, detune=0.0):
    """Sum of harmonics k*freq with the given amplitudes; each harmonic may decay on its own
    (seconds), which gives plucked and struck tones their darkening tail."""
    t = np.arange(n) / sr
    f = np.full(n, float(freq))
    if vibrato:
        depth = np.clip((t - vib_delay) / 0.25, 0.0, 1.0) * vibrato
        f = f * (1.0 + depth * np.sin(2 * np.pi * vib_rate * t))
    if detune:
        f = f * (1.0 + detune)
    base = phase_of(f, n, sr)
    out = np.zeros(n)
    nyquist = sr * 0.45
    for k, a in enumerate(amps, start=1):
        if a == 0.0 or k * freq >= nyquist:
            continue
        h = a * np.sin(k * base + 0.37 * k)
        if decays is not None:
            h *= np.exp(-t / decays[k - 1])
        out += h
    return out


def saw_amps(count):
    return [1.0 / k for k in range(1, count + 1)]


def square_amps(count):
    return [(1.0 / k if k % 2 else 0.0) for k in range(1, count + 1)]


def fm(freq, n, sr, ratio, index, index_decay, carrier_decay):
    t = np.arange(n) / sr
    mod = index * np.exp(-t / index_decay) * np.sin(2 * np.pi * freq * ratio * t)
    return np.sin(2 * np.pi * freq * t + mod) * np.exp(-t / carrier_decay)


# --- Instruments: each returns a mono note of `dur` seconds (plus its own release tail) ------

def inst_piano(freq, dur, sr, vel, rng):
    n = int((dur + 0.6) * sr)
    amps = [1.0, 0.45, 0.25, 0.12, 0.08, 0.05, 0.03]
    decays = [1.6, 0.9, 0.6, 0.4, 0.3, 0.25, 0.2]
    x = additive(freq, n, sr, amps, decays)
    return x * adsr(n, sr, 0.003, 0.05, 0.9, 0.25, hold=dur) * vel


def inst_epiano(freq, dur, sr, vel, rng):
    n = int((dur + 0.5) * sr)
    x = fm(freq, n, sr, 1.0, 1.8, 0.25, 1.4) + 0.25 * fm(freq * 2, n, sr, 7.0, 0.6, 0.05, 0.3)
    return x * adsr(n, sr, 0.004, 0.1, 0.85, 0.2, hold=dur) * vel * 0.7


def inst_pluck(freq, dur, sr, vel, rng):
    n = int((dur + 0.3) * sr)
    amps = [1.0, 0.6, 0.4, 0.28, 0.2, 0.14, 0.1, 0.07]
    decays = [0.5 / (1 + 0.6 * k) for k in range(8)]
    x = additive(freq, n, sr, amps, decays)
    return x * adsr(n, sr, 0.002, 0.02, 1.0, 0.12, hold=dur) * vel


def inst_bell(freq, dur, sr, vel, rng):
    n = int((dur + 1.2) * sr)
    x = fm(freq, n, sr, 3.5, 2.2, 0.4, 1.1) * 0.6 + 0.4 * np.sin(2 * np.pi * freq * 2 * np.arange(n) / sr) * np.exp(-np.arange(n) / sr / 0.5)
    return x * adsr(n, sr, 0.002, 0.01, 1.0, 0.5, hold=dur + 0.6) * vel * 0.6


def inst_glock(freq, dur, sr, vel, rng):
    n = int((dur + 0.8) * sr)
    t = np.arange(n) / sr
    x = np.sin(2 * np.pi * freq * t) * np.exp(-t / 0.6) + 0.3 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t / 0.15)
    return x * vel * 0.6 * fade_edges(np.ones(n), sr, 0.001, 0.05)


def inst_pad(freq, dur, sr, vel, rng):
    n = int((dur + 0.8) * sr)
    amps = saw_amps(10)
    x = sum(additive(freq, n, sr, amps, detune=d) for d in (-0.004, 0.0, 0.005)) / 3.0
    x = lowpass(x, sr, min(2400.0, freq * 5))
    return x * adsr(n, sr, 0.35, 0.3, 0.8, 0.7, hold=dur) * vel * 0.5


def inst_strings(freq, dur, sr, vel, rng):
    n = int((dur + 0.6) * sr)
    amps = saw_amps(12)
    x = sum(additive(freq, n, sr, amps, vibrato=0.004, vib_rate=r, detune=d)
            for d, r in ((-0.003, 5.1), (0.003, 5.7)))
    x = lowpass(x, sr, min(3200.0, freq * 6)) * 0.5
    return x * adsr(n, sr, 0.18, 0.2, 0.85, 0.5, hold=dur) * vel * 0.55


def inst_square(freq, dur, sr, vel, rng):
    n = int((dur + 0.08) * sr)
    x = additive(freq, n, sr, square_amps(13), vibrato=0.006, vib_delay=0.2)
    return x * adsr(n, sr, 0.004, 0.08, 0.6, 0.06, hold=dur) * vel * 0.45


def inst_lead(freq, dur, sr, vel, rng):
    n = int((dur + 0.15) * sr)
    x = additive(freq, n, sr, saw_amps(9), vibrato=0.007, vib_delay=0.18)
    x = lowpass(x, sr, min(4000.0, freq * 6))
    return x * adsr(n, sr, 0.01, 0.1, 0.75, 0.1, hold=dur) * vel * 0.5


def inst_flute(freq, dur, sr, vel, rng):
    n = int((dur + 0.15) * sr)
    x = additive(freq, n, sr, [1.0, 0.25, 0.1, 0.04], vibrato=0.008, vib_delay=0.2, vib_rate=5.0)
    breath = bandpass(rng.standard_normal(n), sr, freq * 2, freq * 0.8) * 0.04
    return (x + breath) * adsr(n, sr, 0.05, 0.1, 0.85, 0.12, hold=dur) * vel * 0.6


# Vowel formants (Hz, relative gain, width) for the singing voice.
VOWELS = {
    'a': [(800, 1.0, 90), (1150, 0.5, 100), (2900, 0.25, 140)],
    'o': [(450, 1.0, 80), (800, 0.4, 90), (2830, 0.15, 130)],
    'u': [(325, 1.0, 70), (700, 0.2, 80), (2530, 0.1, 120)],
    'e': [(400, 1.0, 70), (2000, 0.45, 110), (2550, 0.3, 120)],
    'i': [(300, 1.0, 60), (2300, 0.4, 110), (3000, 0.3, 130)],
}


def make_voice(vowel):
    formants = VOWELS[vowel]

    def inst_voice(freq, dur, sr, vel, rng):
        n = int((dur + 0.18) * sr)
        count = int(sr * 0.45 / freq)
        amps = []
        for k in range(1, count + 1):
            f = k * freq
            g = sum(gain * np.exp(-0.5 * ((f - fc) / bw) ** 2) for fc, gain, bw in formants)
            amps.append((g + 0.02) / np.sqrt(k))
        x = additive(freq, n, sr, amps, vibrato=0.012, vib_delay=0.22, vib_rate=5.4)
        return x * adsr(n, sr, 0.04, 0.1, 0.85, 0.15, hold=dur) * vel * 0.9

    return inst_voice


def inst_bass(freq, dur, sr, vel, rng):
    n = int((dur + 0.1) * sr)
    x = additive(freq, n, sr, [1.0, 0.45, 0.2, 0.08], [2.0, 0.5, 0.3, 0.2])
    return x * adsr(n, sr, 0.005, 0.15, 0.7, 0.06, hold=dur) * vel


def inst_synthbass(freq, dur, sr, vel, rng):
    n = int((dur + 0.06) * sr)
    x = additive(freq, n, sr, saw_amps(8), [0.4 / (1 + 0.5 * k) for k in range(8)])
    return x * adsr(n, sr, 0.003, 0.1, 0.6, 0.04, hold=dur) * vel * 0.8


INSTRUMENTS = {
    'piano': inst_piano, 'epiano': inst_epiano, 'pluck': inst_pluck, 'bell': inst_bell,
    'glock': inst_glock, 'pad': inst_pad, 'strings': inst_strings, 'square': inst_square,
    'lead': inst_lead, 'flute': inst_flute, 'bass': inst_bass, 'synthbass': inst_synthbass,
    'voice_a': make_voice('a'), 'voice_o': make_voice('o'), 'voice_u': make_voice('u'),
    'voice_e': make_voice('e'), 'voice_i': make_voice('i'),
}


# --- Drums ---------------------------------------------------------------------------------

def drum_kick(sr, rng, vel=1.0):
    n = int(0.35 * sr)
    t = np.arange(n) / sr
    f = 48 + 110 * np.exp(-t / 0.035)
    x = np.sin(phase_of(f, n, sr)) * np.exp(-t / 0.16)
    click = highpass(rng.standard_normal(n), sr, 2000) * np.exp(-t / 0.004) * 0.15
    return (x + click) * vel


def drum_snare(sr, rng, vel=1.0):
    n = int(0.25 * sr)
    t = np.arange(n) / sr
    noise = bandpass(rng.standard_normal(n), sr, 3500, 2200) * np.exp(-t / 0.07)
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    return (0.55 * noise / (np.abs(noise).max() + 1e-9) + 0.5 * body) * vel


def drum_clap(sr, rng, vel=1.0):
    n = int(0.3 * sr)
    t = np.arange(n) / sr
    env = np.zeros(n)
    for off in (0.0, 0.011, 0.022):
        env += np.where(t >= off, np.exp(-(t - off) / (0.012 if off < 0.02 else 0.09)), 0.0)
    x = bandpass(rng.standard_normal(n), sr, 1500, 700) * env
    return x / (np.abs(x).max() + 1e-9) * 0.7 * vel


def drum_hat(sr, rng, vel=1.0, open_=False):
    n = int((0.3 if open_ else 0.06) * sr)
    t = np.arange(n) / sr
    x = highpass(rng.standard_normal(n), sr, 7000, 3) * np.exp(-t / (0.12 if open_ else 0.018))
    return x / (np.abs(x).max() + 1e-9) * 0.35 * vel


def drum_shaker(sr, rng, vel=1.0):
    n = int(0.08 * sr)
    t = np.arange(n) / sr
    x = bandpass(rng.standard_normal(n), sr, 6000, 2000) * np.minimum(1, t / 0.02) * np.exp(-t / 0.03)
    return x / (np.abs(x).max() + 1e-9) * 0.22 * vel


def drum_rim(sr, rng, vel=1.0):
    n = int(0.08 * sr)
    t = np.arange(n) / sr
    x = np.sin(2 * np.pi * 1700 * t) * np.exp(-t / 0.012) + 0.4 * np.sin(2 * np.pi * 820 * t) * np.exp(-t / 0.02)
    return x * 0.45 * vel


def drum_tom(sr, rng, vel=1.0, pitch=110.0):
    n = int(0.4 * sr)
    t = np.arange(n) / sr
    f = pitch * (1 + 0.5 * np.exp(-t / 0.05))
    return np.sin(phase_of(f, n, sr)) * np.exp(-t / 0.18) * 0.8 * vel


def drum_crash(sr, rng, vel=1.0):
    n = int(1.6 * sr)
    t = np.arange(n) / sr
    x = highpass(rng.standard_normal(n), sr, 4000, 2) * np.exp(-t / 0.5)
    return x / (np.abs(x).max() + 1e-9) * 0.3 * vel


DRUMS = {
    'kick': drum_kick, 'snare': drum_snare, 'clap': drum_clap, 'hat': drum_hat,
    'ohat': lambda sr, rng, vel=1.0: drum_hat(sr, rng, vel, True), 'shaker': drum_shaker,
    'rim': drum_rim, 'tom_hi': lambda sr, rng, vel=1.0: drum_tom(sr, rng, vel, 180.0),
    'tom_lo': lambda sr, rng, vel=1.0: drum_tom(sr, rng, vel, 110.0), 'crash': drum_crash,
}


# --- Space ---------------------------------------------------------------------------------

def reverb_ir(sr, seconds, rng, damp=4000.0):
    n = int(seconds * sr)
    t = np.arange(n) / sr
    ir = rng.standard_normal(n) * np.exp(-t * 6.9 / seconds)
    ir = lowpass(ir, sr, damp, 1)
    ir[: int(0.012 * sr)] = 0.0  # a short gap before the room answers keeps attacks clear
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir):
    size = 1 << (len(x) + len(ir) - 2).bit_length()
    return np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x) + len(ir) - 1]


def reverb(x, sr, seconds, wet, rng):
    """Plain (not looping) reverb: the output is longer by the room's tail."""
    y = convolve(x, reverb_ir(sr, seconds, rng)) * wet
    y[: len(x)] += x
    return y


# --- Output --------------------------------------------------------------------------------

def to_pcm16(x):
    return (np.clip(x, -1.0, 1.0) * 32767.0).round().astype('<i2')


def write_wav(path, x, sr):
    channels = 1 if x.ndim == 1 else x.shape[1]
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(to_pcm16(x).tobytes())


def encode_ogg(x, sr, out_path, quality, name):
    """Ogg Vorbis through oggenc; the stream's serial number comes from the name so the file is
    the same on every run."""
    if shutil.which('oggenc') is None:
        raise SystemExit('oggenc is missing (Debian package vorbis-tools)')
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'in.wav')
        write_wav(wav, x, sr)
        subprocess.run(['oggenc', '-Q', '-q', str(quality), '-s', str(seed_of(name) & 0x7FFFFFFF),
                        '-o', out_path, wav], check=True)
