"""Small sample-buffer toolkit for the clip synthesizer: tones, noise, envelopes, filters, WAV output.

Buffers are plain lists of floats in [-1, 1]; everything is deterministic (noise takes a seeded
generator) so regenerating the clips gives the same bytes.
"""

import math
import struct
import wave

TWO_PI = 2.0 * math.pi


def note(name):
    """Frequency of a note such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semitone += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def tone(freq, seconds, rate, partials=((1.0, 1.0),), decay=None, attack=0.004, partial_decay=0.0):
    """A sum of sine partials (ratio to freq, amplitude).

    freq is a number or a function of time in seconds (for sweeps); the phase is accumulated so a
    sweep has no clicks. decay is the time constant of an exponential fade (None keeps it flat);
    partial_decay makes each higher partial fade that much faster, as struck metal and bells do.
    Partials at or above half the rate are left out: they would fold back as off-key whistles.
    """
    nyquist = rate / 2.0
    count = int(round(seconds * rate))
    freq_at = freq if callable(freq) else (lambda _t, f=freq: f)
    phases = [0.0] * len(partials)
    out = [0.0] * count
    for i in range(count):
        t = i / rate
        base = freq_at(t)
        value = 0.0
        for k, (ratio, amp) in enumerate(partials):
            if base * ratio >= nyquist:
                continue
            phases[k] += TWO_PI * base * ratio / rate
            level = amp
            if decay is not None:
                level *= math.exp(-t * (1.0 + partial_decay * k) / decay)
            value += level * math.sin(phases[k])
        if t < attack:
            value *= t / attack
        out[i] = value
    return out


def noise(seconds, rate, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * rate)))]


def lowpass(samples, cutoff, rate):
    """One-pole low-pass; cutoff may be a function of time for sweeps."""
    cutoff_at = cutoff if callable(cutoff) else (lambda _t, c=cutoff: c)
    out = [0.0] * len(samples)
    state = 0.0
    for i, x in enumerate(samples):
        alpha = 1.0 - math.exp(-TWO_PI * cutoff_at(i / rate) / rate)
        state += alpha * (x - state)
        out[i] = state
    return out


def highpass(samples, cutoff, rate):
    low = lowpass(samples, cutoff, rate)
    return [x - y for x, y in zip(samples, low)]


def envelope(samples, rate, attack=0.005, decay=None, release=0.01):
    """Fade in over attack, optionally decay exponentially, and fade out over the last release seconds."""
    count = len(samples)
    out = list(samples)
    release_samples = max(1, int(release * rate))
    for i in range(count):
        t = i / rate
        gain = 1.0
        if t < attack:
            gain *= t / attack
        if decay is not None:
            gain *= math.exp(-t / decay)
        left = count - 1 - i
        if left < release_samples:
            gain *= left / release_samples
        out[i] *= gain
    return out


def scale(samples, gain):
    return [x * gain for x in samples]


def mix_into(target, source, offset_seconds, rate, gain=1.0, wrap=False):
    """Adds source into target from offset; with wrap, what runs past the end continues at the start."""
    start = int(round(offset_seconds * rate))
    length = len(target)
    for i, x in enumerate(source):
        j = start + i
        if j >= length:
            if not wrap:
                break
            j %= length
        target[j] += x * gain


def mix(*parts):
    length = max(len(p) for p in parts)
    out = [0.0] * length
    for p in parts:
        for i, x in enumerate(p):
            out[i] += x
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalize(samples, peak):
    top = max((abs(x) for x in samples), default=0.0)
    if top == 0.0:
        return list(samples)
    return scale(samples, peak / top)


def trim_silence(samples, threshold, rate, keep=0.01):
    """Cuts leading and trailing samples quieter than threshold, keeping a little margin."""
    loud = [i for i, x in enumerate(samples) if abs(x) >= threshold]
    if not loud:
        return list(samples)
    margin = int(keep * rate)
    return samples[max(0, loud[0] - margin): min(len(samples), loud[-1] + margin + 1)]


def read_wav(path):
    """Mono 16-bit WAV as (samples, rate)."""
    with wave.open(str(path), "rb") as f:
        if f.getsampwidth() != 2 or f.getnchannels() != 1:
            raise ValueError(f"{path}: expected mono 16-bit")
        rate = f.getframerate()
        frames = f.readframes(f.getnframes())
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return [v / 32768.0 for v in values], rate


def write_wav(path, samples, rate):
    """Mono 16-bit PCM; samples are clipped to [-1, 1]."""
    ints = [int(round(max(-1.0, min(1.0, x)) * 32767.0)) for x in samples]
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(struct.pack("<%dh" % len(ints), *ints))
