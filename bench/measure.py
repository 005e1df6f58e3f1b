#!/usr/bin/env python3
"""Times the real tieval on the largest test data files the format allows.

Writes the files into a scratch directory, runs tieval there with its answers
on standard input (as a user at a pipe would give them), and reports the wall
time of whole runs (a repeated loop, after warm-up runs) and the peak resident
memory (from /usr/bin/time -v, or the kernel's rusage where that is missing).

    bench/measure.py [--tieval build-bench/tieval/tieval] [--runs 50] [--keep DIR]

Counts in a test data file are 16-bit, and so is their sum N: 32767 known
times at most in one analysis.
"""

import argparse
import math
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

MOST = 32767  # the 16-bit ceiling of every count and of N

# ln(hours) = a + b / (theta + 273.15): 20000 h at 180 degrees, ~900 h at 240.
LIFE_A, LIFE_B, LIFE_SPREAD = -16.58, 12000.0, 0.2


def plain(value):
    """A value in the plain form entry writes: sign position, digits, a blank."""
    if isinstance(value, int):
        text = str(abs(value))
    else:
        text = ("%.10g" % abs(value))
        if "e" in text:
            text = ("%.6f" % abs(value)).rstrip("0").rstrip(".")
        if text.startswith("0."):
            text = text[1:]
    return ("-" if value < 0 else " ") + text + " \r\n"


def mean_life(celsius):
    return math.exp(LIFE_A + LIFE_B / (celsius + 273.15))


def life_times(rng, celsius, count):
    mu = math.log(mean_life(celsius))
    return [round(math.exp(rng.gauss(mu, LIFE_SPREAD)), 2) for _ in range(count)]


def non_destructive(groups, m=None):
    """groups: (celsius, specimens or None, times)."""
    values = [len(groups), m if m is not None else max(len(t) for _, _, t in groups)]
    for celsius, specimens, times in groups:
        values += [float(celsius), specimens if specimens else len(times), len(times)]
        values += [float(t) for t in times]
    return values


def destructive(temperatures, end_point, m=None, cap=None):
    """temperatures: (celsius, [(hours, [property values])])."""
    most_groups = max(len(g) for _, g in temperatures)
    most_specimens = max((len(v) for _, g in temperatures for _, v in g), default=0)
    values = [len(temperatures), m or most_groups, cap or most_specimens]
    for celsius, groups in temperatures:
        values += [float(celsius), len(groups)]
        for hours, properties in groups:
            values += [float(hours), len(properties)] + [float(p) for p in properties]
    values.append(float(end_point))
    return values


def ageing_temperature(rng, celsius, life_shares, specimens):
    """Property values falling 50 units a decade, reaching 50 at the mean life."""
    life = mean_life(celsius)
    groups = []
    for share in life_shares:
        values = [round(50 - 50 * math.log10(share) + rng.gauss(0, 2), 2) for _ in range(specimens)]
        groups.append((round(life * share, 1), values))
    return (celsius, groups)


def write(directory, name, values):
    (directory / name).write_bytes("".join(plain(v) for v in values).encode("ascii"))


def make_files(directory):
    rng = random.Random(1)
    write(directory, "REF.DAT", non_destructive([
        (200, None, [9000, 10500, 12000, 8000, 11000]),
        (220, None, [3000, 3500, 2800, 4000, 3300]),
        (240, None, [900, 1100, 1000, 950, 1200])]))
    write(directory, "BIG.DAT", non_destructive([
        (240, None, life_times(rng, 240, MOST - 6)),
        (220, None, life_times(rng, 220, 3)),
        (200, None, life_times(rng, 200, 3))]))
    write(directory, "MANY.DAT", non_destructive([
        (round(200 + 0.02 * i, 2), None, life_times(rng, 200 + 0.02 * i, 11 if i < 2767 else 10))
        for i in range(3000)]))
    write(directory, "INCOMPL.DAT", non_destructive([
        (240, 32759, life_times(rng, 240, 32755)),
        (220, None, life_times(rng, 220, 4)),
        (200, None, life_times(rng, 200, 4))]))
    eight = [0.25, 0.5, 1, 2, 3, 4, 6, 8]
    three = [0.5, 1, 2]
    write(directory, "DEST.DAT", destructive(
        [ageing_temperature(rng, t, eight, 800) for t in (200, 220, 240, 260, 280)], 50))
    first = ageing_temperature(rng, 240, three, 3)
    first[1][0][1].append(first[1][0][1][0] + 1)  # ten property values in all
    empty = [(round(240 - 0.001 * i, 3), []) for i in range(1, MOST)]
    write(directory, "HUGE.DAT", destructive([first] + empty, 50, MOST, MOST))
    write(directory, "SPARSE.DAT", destructive(
        [ageing_temperature(rng, t, three, 2) for t in (200, 220, 240)], 50, MOST, MOST))


def script(name, kind, middle=b"", graph=False):
    """Drive c, no directory, the file, the kind key, any dialogue answers, then
    Esc after the report (or a key for the graph and Esc after it), and the key
    that ends the program."""
    return (b"c\n\n" + name.encode() + b"\n" + kind + b"\n" + middle +
            (b"g\n\x1b\n" if graph else b"\x1b\n") + b"k\n")


SELECT_FIRST_THREE = b"1\n3\n9.5\nY\n"

CASES = [
    # (label, file, standard input, exit status, what the case shows)
    ("reference, 3 x 5 times", "REF.DAT", script("REF.DAT", b"N"), 0,
     "start-up and a tiny analysis"),
    ("32767 times, 32761 at one temperature", "BIG.DAT", script("BIG.DAT", b"N"), 0,
     "largest non-destructive analysis"),
    ("32767 times at 3000 temperatures", "MANY.DAT", script("MANY.DAT", b"N"), 0,
     "largest non-destructive analysis"),
    ("32763 times, one incomplete group of 32755", "INCOMPL.DAT",
     script("INCOMPL.DAT", b"N", b"3.05e-5\n0\n1\n1\n"), 0, "ordering of an incomplete group"),
    ("reference with the graph", "REF.DAT", script("REF.DAT", b"N", graph=True), 0,
     "graph of a tiny analysis"),
    ("32767 times at 3000 temperatures, with the graph", "MANY.DAT",
     script("MANY.DAT", b"N", graph=True), 0, "graph of the most points"),
    ("32767 times, 32761 at one temperature, with the graph", "BIG.DAT",
     script("BIG.DAT", b"N", graph=True), 0, "graph of the most points"),
    ("destructive, 32000 values, 5 x 8 x 800", "DEST.DAT",
     script("DEST.DAT", b"Y", SELECT_FIRST_THREE * 5), 0, "largest destructive analysis"),
    ("destructive, k = m = cap = 32767, ten values", "HUGE.DAT",
     b"c\n\nHUGE.DAT\nY\n" + SELECT_FIRST_THREE + b"k\n", None,
     "memory with huge declared maxima (ends at the second temperature, which has no ageing times)"),
    ("destructive, m = cap = 32767, 18 values", "SPARSE.DAT",
     script("SPARSE.DAT", b"Y", SELECT_FIRST_THREE * 3), 0,
     "memory with huge declared maxima, whole analysis"),
]


def run_once(tieval, directory, stdin):
    start = time.perf_counter()
    done = subprocess.run([tieval], cwd=directory, input=stdin, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, done.returncode


def peak_rss_kb(tieval, directory, stdin):
    if os.access("/usr/bin/time", os.X_OK):
        done = subprocess.run(["/usr/bin/time", "-v", tieval], cwd=directory, input=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        found = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        if found:
            return int(found.group(1)), "time -v"
    child = subprocess.Popen([tieval], cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    child.stdin.write(stdin)
    child.stdin.close()
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss, "rusage"


def measure(tieval, directory, runs):
    print("| case | file | exit | min ms | median ms | mean ms | max ms | peak RSS MB |")
    print("|---|---|---|---|---|---|---|---|")
    source = "time -v"
    for label, name, stdin, expected, _ in CASES:
        for _ in range(3):  # warm-up: the page cache, the dynamic loader
            run_once(tieval, directory, stdin)
        times, status = [], None
        for _ in range(runs):
            seconds, status = run_once(tieval, directory, stdin)
            times.append(seconds * 1000)
        if expected is not None and status != expected:
            print(f"{label}: exit status {status}, expected {expected}", file=sys.stderr)
        rss, source = peak_rss_kb(tieval, directory, stdin)
        size = (directory / name).stat().st_size
        size_text = f"{size} B" if size < 1024 else f"{size // 1024} KiB"
        print(f"| {label} | {name} ({size_text}) | {status} | {min(times):.1f} | "
              f"{statistics.median(times):.1f} | {statistics.mean(times):.1f} | "
              f"{max(times):.1f} | {rss / 1024:.1f} |")
    print(f"\n{runs} runs per case after 3 warm-up runs; peak RSS from {source}.")


def machine():
    model = "unknown"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    memory = "unknown"
    for line in Path("/proc/meminfo").read_text().splitlines():
        if line.startswith("MemTotal"):
            memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    load = Path("/proc/loadavg").read_text().split()[0]
    return (f"{os.cpu_count()} CPUs ({model}), {memory} memory, load average {load}, "
            f"{time.strftime('%Y-%m-%d')}")


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tieval", default=str(root / "build-bench/tieval/tieval"))
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--keep", help="write the files here and keep them")
    args = parser.parse_args()
    tieval = str(Path(args.tieval).resolve())
    if not os.access(tieval, os.X_OK):
        sys.exit(f"{tieval} not found: build it first (make bench)")
    print(machine() + "\n")
    if args.keep:
        directory = Path(args.keep)
        directory.mkdir(parents=True, exist_ok=True)
        make_files(directory)
        measure(tieval, directory, args.runs)
    else:
        with tempfile.TemporaryDirectory(prefix="tie_measure_") as scratch:
            make_files(Path(scratch))
            measure(tieval, Path(scratch), args.runs)


if __name__ == "__main__":
    main()
