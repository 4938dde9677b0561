#!/usr/bin/env python3
"""Writes the demo MIDI files in this folder: short pieces that exercise what a
host has to get right (chords, pitch bend, controllers, two channels, a tempo
change). Run it again after changing a piece; the .mid files are kept in the
repository so that the demo and the tests need no Python step."""

import os
import struct

TICKS_PER_QUARTER = 480
HERE = os.path.dirname(os.path.abspath(__file__))


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def tempo(bpm):
    micros = round(60_000_000 / bpm)
    return (0xFF, 0x51, micros.to_bytes(3, "big"))


def time_signature(numerator, denominator_power):
    return (0xFF, 0x58, bytes([numerator, denominator_power, 24, 8]))


def track_name(text):
    return (0xFF, 0x03, text.encode("ascii"))


def note_on(channel, key, velocity):
    return bytes([0x90 | channel, key, velocity])


def note_off(channel, key):
    return bytes([0x80 | channel, key, 64])


def controller(channel, number, value):
    return bytes([0xB0 | channel, number, value])


def pitch_bend(channel, value):
    """value from -8192 to 8191."""
    raw = value + 8192
    return bytes([0xE0 | channel, raw & 0x7F, raw >> 7])


def program_change(channel, program):
    return bytes([0xC0 | channel, program])


def track_chunk(events):
    """events: (tick, message) with message either channel bytes or a meta
    tuple (0xFF, type, data). Sorted by tick (stable), written with running
    status where the status repeats, as most sequencers do."""
    body = bytearray()
    last_tick = 0
    running = None
    for tick, message in sorted(events, key=lambda e: e[0]):
        body += vlq(tick - last_tick)
        last_tick = tick
        if isinstance(message, tuple):
            _, kind, data = message
            body += bytes([0xFF, kind]) + vlq(len(data)) + data
            running = None
        else:
            if message[0] == running:
                body += message[1:]
            else:
                body += message
                running = message[0]
    body += vlq(0) + bytes([0xFF, 0x2F, 0x00])
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def midi_file(fmt, tracks):
    header = b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks), TICKS_PER_QUARTER)
    return header + b"".join(track_chunk(t) for t in tracks)


def beats(n):
    return round(n * TICKS_PER_QUARTER)


def chords():
    """Format 0: four chords at 100 beats per minute, C - Am - F - G."""
    events = [(0, tempo(100)), (0, time_signature(4, 2)), (0, track_name("chords"))]
    progression = [(60, 64, 67), (57, 60, 64), (53, 57, 60, 65), (55, 59, 62, 67)]
    for i, chord in enumerate(progression):
        start, end = beats(2 * i), beats(2 * i + 1.75)
        for key in chord:
            events.append((start, note_on(0, key, 96)))
            events.append((end, note_off(0, key)))
    return midi_file(0, [events])


def melody():
    """Format 1: a tempo track and a melody with a pitch bend swoop and a
    modulation wheel move. It begins after a rest of one beat, so that a host
    that plays a note too early or late shows it."""
    conductor = [(0, tempo(120)), (0, time_signature(4, 2)), (0, track_name("melody"))]
    lead = [(0, program_change(0, 0))]
    tune = [(72, 1), (74, 0.5), (76, 0.5), (79, 1), (77, 1), (76, 2)]
    rest = beats(1)
    tick = rest
    for key, length in tune:
        lead.append((tick, note_on(0, key, 100)))
        lead.append((tick + beats(length) - 20, note_off(0, key)))
        tick += beats(length)
    # A bend up a whole tone and back during the long last note, in steps.
    bend_start = rest + beats(4)
    for step in range(17):
        value = round(8191 * (step / 8 if step <= 8 else (16 - step) / 8))
        lead.append((bend_start + step * 40, pitch_bend(0, value)))
    lead.append((bend_start + 17 * 40, pitch_bend(0, 0)))
    for step in range(9):
        lead.append((rest + beats(2) + step * 60, controller(0, 1, step * 15)))
    lead.append((rest + beats(6), controller(0, 1, 0)))
    return midi_file(1, [conductor, lead])


def two_channels():
    """Format 1: a bass line on channel 1 and chords on channel 2, with a tempo
    change from 90 to 140 beats per minute half-way."""
    conductor = [(0, tempo(90)), (beats(4), tempo(140)), (0, track_name("two channels"))]
    bass = [(0, controller(0, 7, 110))]
    for i, key in enumerate([36, 36, 43, 41, 36, 36, 43, 41]):
        bass.append((beats(i), note_on(0, key, 110)))
        bass.append((beats(i + 0.9), note_off(0, key)))
    upper = [(0, controller(1, 7, 90))]
    for i, chord in enumerate([(60, 64, 67), (62, 65, 69), (60, 64, 67), (59, 62, 67)]):
        for key in chord:
            upper.append((beats(2 * i), note_on(1, key, 80)))
            upper.append((beats(2 * i + 1.5), note_off(1, key)))
    return midi_file(1, [conductor, bass, upper])


PIECES = {"chords.mid": chords, "melody.mid": melody, "two_channels.mid": two_channels}


def main():
    for name, make in PIECES.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
