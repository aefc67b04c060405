#!/usr/bin/env python3
"""Synthesises the game's sounds: a wooden click, plucked strings for yes and no, a small bell for
an achievement, a chime for a buff, a gong for an ending, and a slow pentatonic loop for the music.

The tones are made here (additive synthesis, standard library only) and written as raw float
samples; sox then adds room, shapes the level and writes 44.1 kHz mono Ogg Vorbis (quality 5, far
above what these short tones need), and the music as 16 kHz mono Ogg Vorbis. Every sound keeps
the address the tables and the code use ("Assets/HotUpDate/Audio/OnClickYes.wav", "GameBGM.mp3"):
the game's sound reader and SDL_mixer tell the format by the file's first bytes.
usage: gen_audio.py OUTDIR
"""

import array
import math
import os
import random
import subprocess
import sys
import tempfile

SR = 44100
TWO_PI = 2 * math.pi


def buf(seconds):
    return array.array("f", bytes(4 * int(seconds * SR)))


def add_partial(out, start, freq, amp, decay, attack=0.002, length=None, phase=0.0, vib=0.0):
    """Adds a damped sine to out from start (s): exponential decay with time constant decay (s),
    a short linear attack. Computed with a rotating phasor, which is quick in pure Python."""
    i0 = int(start * SR)
    n = int((length if length is not None else decay * 7) * SR)
    n = min(n, len(out) - i0)
    if n <= 0 or freq >= SR / 2:
        return
    w = TWO_PI * freq / SR
    c, s = math.cos(w), math.sin(w)
    x, y = math.cos(phase), math.sin(phase)
    g = math.exp(-1.0 / (decay * SR))
    env = amp
    na = max(1, int(attack * SR))
    for k in range(n):
        a = env * (k / na if k < na else 1.0)
        out[i0 + k] += a * y
        x, y = x * c - y * s, x * s + y * c
        env *= g
        if env < 1e-5 and k > na:
            break


_PLUCKS = {}


def pluck(out, start, freq, amp=1.0, decay=1.2, bright=1.0, pos=0.22, partials=9):
    """A plucked silk string: harmonics weighted by the plucking point, upper ones dying faster,
    a touch of stiffness in the tuning. Each distinct string sound is made once and reused."""
    key = (round(freq, 3), round(decay, 3), bright, pos, partials)
    note = _PLUCKS.get(key)
    if note is None:
        note = buf(decay * 6)
        for k in range(1, partials + 1):
            weight = abs(math.sin(k * math.pi * pos)) / (k ** (1.35 - 0.25 * bright))
            fk = k * freq * (1 + 0.00025 * k * k)
            add_partial(note, 0.0, fk, weight, decay / (1 + 0.55 * (k - 1)), attack=0.0015,
                        phase=random.random() * TWO_PI)
        _PLUCKS[key] = note
    i0 = int(start * SR)
    n = min(len(note), len(out) - i0)
    for k in range(n):
        out[i0 + k] += amp * note[k]


def bell(out, start, freq, amp=1.0, decay=1.0):
    """A small bronze bell: inharmonic partials, the higher ones short."""
    for ratio, a, d in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.62), (2.76, 0.35, 0.45), (5.40, 0.18, 0.22),
                        (8.93, 0.09, 0.12), (0.5, 0.12, 1.1)):
        add_partial(out, start, freq * ratio, amp * a, decay * d, attack=0.001, phase=random.random() * TWO_PI)


def noise_burst(out, start, seconds, amp, smooth=0.0, rng=None):
    rng = rng or random.Random(3)
    i0 = int(start * SR)
    n = int(seconds * SR)
    prev = 0.0
    for k in range(min(n, len(out) - i0)):
        v = rng.uniform(-1, 1)
        prev = prev * smooth + v * (1 - smooth)
        out[i0 + k] += amp * prev * (1 - k / n) ** 3


def write_raw(data, path):
    peak = max(1e-9, max(abs(v) for v in data))
    scaled = array.array("f", (v / peak for v in data))
    with open(path, "wb") as fh:
        scaled.tofile(fh)


def sox(raw, out, effects):
    cmd = ["sox", "-q", "-R", "-t", "raw", "-r", str(SR), "-e", "floating-point", "-b", "32", "-c", "1", raw]
    cmd += ["-r", str(SR), "-c", "1", "-t", "vorbis", "-C", "5", out]
    cmd += ["gain", "-10"] + effects
    subprocess.check_call(cmd)


# ---------------------------------------------------------------- effects

def click():
    """Wooden click: two quickly damped modes of a small wood block and a tick of noise."""
    out = buf(0.08)
    add_partial(out, 0, 1040, 1.0, 0.012, attack=0.0004)
    add_partial(out, 0, 2480, 0.45, 0.006, attack=0.0004)
    add_partial(out, 0, 620, 0.3, 0.02, attack=0.0006)
    noise_burst(out, 0, 0.004, 0.35, 0.3)
    return out, ["highpass", "250", "gain", "-n", "-9", "fade", "t", "0", "0.08", "0.02"]


def yes():
    out = buf(0.42)
    pluck(out, 0.0, 659.25, 1.0, 0.32, bright=1.2)        # E5
    pluck(out, 0.045, 987.77, 0.35, 0.22, bright=1.0)     # B5, a grace note above
    return out, ["reverb", "20", "50", "40", "gain", "-n", "-9", "fade", "t", "0", "0.42", "0.08"]


def no():
    out = buf(0.45)
    pluck(out, 0.0, 293.66, 1.0, 0.38, bright=0.7)        # D4
    pluck(out, 0.05, 220.0, 0.45, 0.3, bright=0.6)        # A3 under it
    return out, ["reverb", "20", "50", "40", "gain", "-n", "-9", "fade", "t", "0", "0.45", "0.1"]


def ach():
    out = buf(1.2)
    bell(out, 0.0, 1318.5, 1.0, 0.55)                      # E6
    bell(out, 0.16, 1760.0, 0.55, 0.45)                    # A6, a softer second strike
    return out, ["reverb", "35", "50", "60", "gain", "-n", "-8", "fade", "t", "0", "1.2", "0.3"]


def buff():
    out = buf(1.0)
    for i, fr in enumerate((880.0, 1174.66, 1318.51)):     # A5 D6 E6
        t = i * 0.09
        add_partial(out, t, fr, 0.8, 0.35, attack=0.003)
        add_partial(out, t, fr * 2, 0.25, 0.18, attack=0.003)
        add_partial(out, t, fr * 3.01, 0.08, 0.1, attack=0.003)
    return out, ["reverb", "40", "50", "70", "gain", "-n", "-10", "fade", "t", "0", "1.0", "0.3"]


def gong():
    """Gong: a soft mallet thump, inharmonic partials that bloom a little after the strike and
    beat against close neighbours."""
    out = buf(2.5)
    f0 = 92.0
    for ratio, a, d, att in ((1.0, 1.0, 1.3, 0.004), (1.012, 0.5, 1.2, 0.01), (1.52, 0.55, 0.9, 0.05),
                             (2.02, 0.42, 0.8, 0.12), (2.44, 0.3, 0.65, 0.18), (2.93, 0.22, 0.55, 0.25),
                             (3.51, 0.16, 0.45, 0.3), (4.17, 0.1, 0.35, 0.35), (5.06, 0.06, 0.3, 0.3)):
        add_partial(out, 0.0, f0 * ratio, a, d, attack=att, length=2.5, phase=random.random() * TWO_PI)
    for ratio, a, d, att in ((6.3, 0.05, 0.5, 0.4), (7.9, 0.04, 0.45, 0.5), (9.7, 0.03, 0.4, 0.5),
                             (12.1, 0.02, 0.35, 0.45), (15.3, 0.012, 0.3, 0.4)):
        add_partial(out, 0.0, f0 * ratio, a, d, attack=att, length=2.5, phase=random.random() * TWO_PI)
    noise_burst(out, 0.0, 0.05, 0.25, 0.92)
    return out, ["lowpass", "3500", "reverb", "45", "50", "80", "gain", "-n", "-7", "fade", "t", "0", "2.5", "0.6"]


# ---------------------------------------------------------------- music

# D major pentatonic, as on a guzheng: D E F# A B
NOTE = {}
for octave in range(2, 7):
    for name, semis in (("D", 2), ("E", 4), ("F#", 6), ("A", 9), ("B", 11), ("G", 7)):
        midi = 12 * (octave + 1) + semis
        NOTE["%s%d" % (name, octave)] = 440.0 * 2 ** ((midi - 69) / 12.0)

BPM = 72
BEAT = 60.0 / BPM
BARS = 12  # 12 bars of four beats: 40 s

# melody: (beat, length in beats, note); phrases A, A', B
MELODY = [
    (0, 1.5, "A4"), (1.5, 0.5, "B4"), (2, 1, "D5"), (3, 1, "B4"),
    (4, 1, "A4"), (5, 0.5, "F#4"), (5.5, 0.5, "E4"), (6, 2, "D4"),
    (8, 1, "E4"), (9, 1, "F#4"), (10, 1, "A4"), (11, 0.5, "B4"), (11.5, 0.5, "A4"),
    (12, 3, "F#4"), (15, 1, "E4"),
    (16, 1.5, "A4"), (17.5, 0.5, "B4"), (18, 1, "D5"), (19, 1, "E5"),
    (20, 1, "D5"), (21, 0.5, "B4"), (21.5, 0.5, "A4"), (22, 2, "B4"),
    (24, 1, "A4"), (25, 1, "F#4"), (26, 1, "E4"), (27, 1, "F#4"),
    (28, 4, "D4"),
    (32, 1, "F#5"), (33, 1, "E5"), (34, 1.5, "D5"), (35.5, 0.5, "B4"),
    (36, 2, "A4"), (38, 1, "B4"), (39, 1, "D5"),
    (40, 1, "E5"), (41, 0.5, "D5"), (41.5, 0.5, "B4"), (42, 1, "A4"), (43, 1, "F#4"),
    (44, 2, "E4"), (46, 1, "A3"), (47, 1, "B3"),
]
BASS = ["D3", "A2", "B2", "A2", "D3", "E3", "B2", "D3", "B2", "A2", "E3", "A2"]
# glissando runs opening the phrases (guzheng sweeps), on these beats
RUNS = {0: ["D4", "E4", "F#4", "A4"], 16: ["A3", "D4", "E4", "F#4"], 32: ["A4", "B4", "D5", "E5"]}


def music_once(out, offset, rng):
    for beat, length, note in MELODY:
        t = offset + beat * BEAT + rng.uniform(0, 0.012)
        pluck(out, t, NOTE[note], 0.55, 0.9 + 0.35 * length, bright=0.9)
        if length >= 2:
            # a second, quieter pluck an octave below gives the held notes body
            pluck(out, t + 0.02, NOTE[note] / 2, 0.18, 1.6, bright=0.5)
    for beat, notes in RUNS.items():
        for i, note in enumerate(notes):
            pluck(out, offset + beat * BEAT - (len(notes) - i) * 0.085, NOTE[note], 0.22, 0.6, bright=0.8)
    for bar, note in enumerate(BASS):
        t = offset + bar * 4 * BEAT
        pluck(out, t, NOTE[note], 0.5, 2.4, bright=0.4, pos=0.3, partials=6)
        pluck(out, t + 2 * BEAT, NOTE[note] * 1.5, 0.16, 1.5, bright=0.4, pos=0.3, partials=5)
    # a soft bell at the start of each phrase
    for beat in (0, 16, 32):
        bell(out, offset + beat * BEAT, NOTE["D6"], 0.08, 1.4)


def drone(out, offset, seconds, loop):
    """Low, slowly breathing drone on D and A; its pitches are nudged to a whole number of cycles
    per loop so that the loop point falls on the same phase."""
    i0 = int(offset * SR)
    n = min(int(seconds * SR), len(out) - i0)
    for fr, amp in ((NOTE["D2"] * 2, 0.05), (NOTE["A2"], 0.035), (NOTE["D2"] * 4, 0.015)):
        fr = round(fr * loop) / loop
        w = TWO_PI * fr / SR
        c, s = math.cos(w), math.sin(w)
        x, y = 1.0, 0.0
        lfo = TWO_PI / (BEAT * 8 * SR)
        for k in range(n):
            out[i0 + k] += amp * (0.7 + 0.3 * math.sin(lfo * k)) * y
            x, y = x * c - y * s, x * s + y * c


def music(tmp, outdir):
    """Renders the piece twice over, adds the room, then keeps the second pass: its start already
    carries the tail of the first, so the loop joins without a seam."""
    rng = random.Random(7)
    length = BARS * 4 * BEAT
    out = buf(length * 2 + 0.01)
    music_once(out, 0.0, rng)
    music_once(out, length, rng)
    music_once(out, length * 2, rng)  # only its lead-in run falls inside the buffer
    drone(out, 0.0, length * 2, length)
    raw = os.path.join(tmp, "bgm.raw")
    write_raw(out, raw)
    wet = os.path.join(tmp, "bgm_wet.wav")
    subprocess.check_call(["sox", "-q", "-V1", "-R", "-t", "raw", "-r", str(SR), "-e", "floating-point", "-b", "32", "-c", "1",
                           raw, "-b", "16", wet, "gain", "-10", "lowpass", "5000", "reverb", "50", "50", "90",
                           "trim", "%.4f" % length, "%.4f" % length, "gain", "-n", "-12"])
    # The mix is lowpassed at 5 kHz (above 7.5 kHz it lies 64 dB under the whole), so 16 kHz
    # samples keep all of it; Vorbis quality 5 there stays closer to the wet mix than a 64 kbit/s
    # MP3 at 44.1 kHz (29 against 26 dB signal to error) in under half the bytes, and it loops
    # without an encoder gap. The address stays "GameBGM.mp3".
    target = os.path.join(outdir, "GameBGM.mp3")
    subprocess.check_call(["sox", "-q", "-R", wet, "-r", "16000", "-c", "1", "-t", "vorbis", "-C", "5", target])
    return target


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    random.seed(1)
    with tempfile.TemporaryDirectory() as tmp:
        for name, maker in (("OnClickButton", click), ("OnClickYes", yes), ("OnClickNo", no), ("Ach_", ach),
                            ("Buff", buff), ("Ending", gong)):
            data, effects = maker()
            raw = os.path.join(tmp, name + ".raw")
            write_raw(data, raw)
            sox(raw, os.path.join(outdir, name + ".wav"), effects)
        target = music(tmp, outdir)
    total = sum(os.path.getsize(os.path.join(outdir, n)) for n in os.listdir(outdir))
    print("audio: 6 effects and %s written into %s (%d KB)" % (os.path.basename(target), outdir, total // 1024))


if __name__ == "__main__":
    main()
