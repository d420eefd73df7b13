#!/usr/bin/env python3
"""Synthesises the program's four sounds into resources/ (16-bit mono WAV).

ding.wav    a short bell: two partials with an exponential decay
laser.wav   a falling chirp, for red error states
whoosh.wav  band-swept noise, for the list bar's group change
rafton.wav  a rising three-note arpeggio, for the main menu page
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(32000 * 0.8 * s / peak)) for s in samples)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def envelope(i, n, attack=0.005):
    t = i / RATE
    a = min(1.0, t / attack)
    release = min(1.0, (n - i) / (0.01 * RATE))
    return a * release


def ding():
    n = int(0.45 * RATE)
    return [envelope(i, n) * math.exp(-7 * i / RATE) *
            (math.sin(2 * math.pi * 1318.5 * i / RATE) + 0.4 * math.sin(2 * math.pi * 2637 * i / RATE))
            for i in range(n)]


def laser():
    n = int(0.35 * RATE)
    phase, out = 0.0, []
    for i in range(n):
        f = 2400 * math.exp(-6 * i / n) + 180
        phase += 2 * math.pi * f / RATE
        out.append(envelope(i, n) * (1 - i / n) * math.sin(phase))
    return out


def whoosh():
    rng = random.Random(7)
    n = int(0.4 * RATE)
    out, low = [], 0.0
    for i in range(n):
        # A one-pole low-pass whose corner sweeps up and back down.
        x = i / n
        alpha = 0.02 + 0.25 * math.sin(math.pi * x)
        low += alpha * (rng.uniform(-1, 1) - low)
        out.append(envelope(i, n, 0.05) * math.sin(math.pi * x) * low)
    return out


def arpeggio():
    out = []
    for f, dur in ((523.25, 0.14), (659.25, 0.14), (783.99, 0.32)):
        n = int(dur * RATE)
        out += [envelope(i, n) * math.exp(-4 * i / RATE) *
                (math.sin(2 * math.pi * f * i / RATE) + 0.3 * math.sin(4 * math.pi * f * i / RATE))
                for i in range(n)]
    return out


if __name__ == "__main__":
    write("ding.wav", ding())
    write("laser.wav", laser())
    write("whoosh.wav", whoosh())
    write("rafton.wav", arpeggio())
