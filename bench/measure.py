#!/usr/bin/env python3
"""Times the real tieval on the largest test data files the format allows.

Writes the files into a scratch directory, runs tieval there with its answers
on standard input (as a user at a pipe would give them), and reports the wall
time of whole runs (a repeated loop, after warm-up runs) and the peak resident
memory (from /usr/bin/time -v, or the kernel's rusage where that is missing:
the largest single process's; with the exports also the summed proportional
set sizes of tieval and the processes that write its exports).

    bench/measure.py [--tieval build-bench/tieval/tieval] [--floor build-bench/bench/floor]
                     [--entry build-bench/entry/entry] [--print-floor PATH] [--print-record PATH]
                     [--runs 50] [--pairs 60] [--keep DIR]

First the comparisons, from alternating whole runs (each program started in
turn, each run paired with its neighbours; medians of the paired ratios, so
that a change of the machine's load hits both sides of a ratio alike):
tieval against the floor program (bench/floor.cc: start, read the file,
convert every number, take and sum their logarithms) on the largest
non-destructive file, 8 temperatures of 4000 known times; the numpy script
(bench/analysis_numpy.py, where some python3 imports numpy) against tieval on
the same file; the destructive file of 3 temperatures x 10000 ageing times x
2 specimens against the non-destructive one; and entry scripted through
30000 values, each forced to disk, per value; tieval with its exports on the
reference data and on the 8 x 4000 file against the print floor
(bench/print_floor.cc: the same print documents made again from a record of a
run, in one process, no analysis). Then every case with its minimum, median
and maximum and the peak memory.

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

# tieval writes its exports (NAME.json, the print figures and the PDF report)
# unless told not to; the analysis is measured without them, and one case
# shows what they add.
ANALYSIS_ONLY = ["--no-export"]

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


def long_ageing(rng, celsius, groups=10000):
    """10000 (or `groups`) ageing times from a tenth of the mean life to ten
    times it, in shuffled order, two specimens each."""
    shares = [0.1 * 100 ** (j / (groups - 1)) for j in range(groups)]
    rng.shuffle(shares)
    return ageing_temperature(rng, celsius, shares, 2)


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
    write(directory, "WIDE.DAT", non_destructive([
        (180 + 10 * i, None, life_times(rng, 180 + 10 * i, 4000)) for i in range(8)]))
    write(directory, "LONG.DAT", destructive(
        [long_ageing(rng, t) for t in (200, 220, 240)], 50))
    write(directory, "LARGEST.DAT", destructive(
        [long_ageing(rng, t, MOST) for t in (200, 220, 240)], 50))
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
LONG_SCRIPT = script("LONG.DAT", b"Y", SELECT_FIRST_THREE * 3)

CASES = [
    # (label, file, standard input, exit status, what the case shows)
    ("reference, 3 x 5 times", "REF.DAT", script("REF.DAT", b"N"), 0,
     "start-up and a tiny analysis"),
    ("32767 times, 32761 at one temperature", "BIG.DAT", script("BIG.DAT", b"N"), 0,
     "largest non-destructive analysis"),
    ("32767 times at 3000 temperatures", "MANY.DAT", script("MANY.DAT", b"N"), 0,
     "largest non-destructive analysis"),
    ("32000 times, 8 temperatures of 4000", "WIDE.DAT", script("WIDE.DAT", b"N"), 0,
     "largest non-destructive analysis, the one compared with the floor"),
    ("destructive, 3 x 10000 ageing times x 2", "LONG.DAT", LONG_SCRIPT, 0,
     "ordering of many ageing times"),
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


# The same runs with the exports tieval writes by default.
EXPORT_CASES = [
    ("reference, with the exports", "REF.DAT", script("REF.DAT", b"N"), 0, "the exports of a small analysis"),
    ("32000 times, 8 temperatures of 4000, with the exports", "WIDE.DAT", script("WIDE.DAT", b"N"), 0,
     "the exports of the largest analysis"),
    ("destructive, 3 x 32767 ageing times x 2, with the exports", "LARGEST.DAT",
     script("LARGEST.DAT", b"Y", SELECT_FIRST_THREE * 3), 0,
     "memory of the largest destructive analysis and its exports: peak under 40 MB"),
]

# Cases whose every run takes seconds (the property plots of 196602 values
# are drawn after each temperature's choice and again for the exports): a
# few runs each.
FEW_RUNS = {"LARGEST.DAT": 5}


def run_once(tieval, directory, stdin):
    start = time.perf_counter()
    done = subprocess.run(tieval, cwd=directory, input=stdin, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, done.returncode


def peak_rss_kb(tieval, directory, stdin):
    if os.access("/usr/bin/time", os.X_OK):
        done = subprocess.run(["/usr/bin/time", "-v"] + tieval, cwd=directory, input=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        found = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        if found:
            return int(found.group(1)), "time -v"
    child = subprocess.Popen(tieval, cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    child.stdin.write(stdin)
    child.stdin.close()
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss, "rusage"


def process_tree(root):
    """root and every process below it, as /proc lists them."""
    pids = [root]
    try:
        children = Path(f"/proc/{root}/task/{root}/children").read_text().split()
    except OSError:
        return pids
    for child in children:
        pids += process_tree(int(child))
    return pids


def peak_pss_kb(tieval, directory, stdin):
    """The largest sum of the proportional set sizes of a run's processes
    (tieval and the children that write its exports, whose pages they share
    with it until either writes them), sampled every 2 ms from /proc; None
    where /proc has no smaps_rollup. time -v gives the largest single
    process's resident set instead, which leaves the other processes out."""
    if not Path("/proc/self/smaps_rollup").exists():
        return None
    child = subprocess.Popen(tieval, cwd=directory, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    child.stdin.write(stdin)
    child.stdin.close()
    peak = 0
    while child.poll() is None:
        total = 0
        for pid in process_tree(child.pid):
            try:
                with open(f"/proc/{pid}/smaps_rollup") as rollup:
                    total += sum(int(line.split()[1]) for line in rollup if line.startswith("Pss:"))
            except OSError:
                pass  # ended meanwhile
        peak = max(peak, total)
        time.sleep(0.002)
    return peak


def measure(tieval, directory, runs):
    print("| case | file | exit | min ms | median ms | mean ms | max ms | peak RSS MB | peak PSS of its processes MB |")
    print("|---|---|---|---|---|---|---|---|---|")
    source = "time -v"
    cases = [(case, [tieval] + ANALYSIS_ONLY) for case in CASES]
    cases += [(case, [tieval]) for case in EXPORT_CASES]
    for (label, name, stdin, expected, _), command in cases:
        for _ in range(1 if name in FEW_RUNS else 3):  # warm-up: the page cache
            run_once(command, directory, stdin)
        times, status = [], None
        for _ in range(min(runs, FEW_RUNS.get(name, runs))):
            seconds, status = run_once(command, directory, stdin)
            times.append(seconds * 1000)
        if expected is not None and status != expected:
            print(f"{label}: exit status {status}, expected {expected}", file=sys.stderr)
        rss, source = peak_rss_kb(command, directory, stdin)
        pss = peak_pss_kb(command, directory, stdin) if command == [tieval] else None
        size = (directory / name).stat().st_size
        size_text = f"{size} B" if size < 1024 else f"{size // 1024} KiB"
        print(f"| {label} | {name} ({size_text}) | {status} | {min(times):.1f} | "
              f"{statistics.median(times):.1f} | {statistics.mean(times):.1f} | "
              f"{max(times):.1f} | {rss / 1024:.1f} | {'' if pss is None else f'{pss / 1024:.1f}'} |")
    few = ", ".join(f"{n}: at most {k}, after one" for n, k in FEW_RUNS.items())
    print(f"\n{runs} runs per case after 3 warm-up runs ({few}); peak RSS from {source} (the largest "
          f"single process); every case but the last {len(EXPORT_CASES)} with --no-export, those "
          f"with the peak of the summed PSS of tieval and its export processes, sampled every 2 ms.")


def spawned(argv, stdin_path):
    """Wall time of one whole run, standard input from a file, output dropped;
    started with posix_spawn, which costs every program alike and little."""
    stdin = os.open(stdin_path, os.O_RDONLY)
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0),
                                           (os.POSIX_SPAWN_DUP2, null, 1),
                                           (os.POSIX_SPAWN_DUP2, null, 2)])
        _, status = os.waitpid(pid, 0)
        return time.perf_counter() - start, os.waitstatus_to_exitcode(status)
    finally:
        os.close(stdin)
        os.close(null)


def numpy_python():
    """A python that imports numpy (this one, or Debian's python3-numpy)."""
    for python in (sys.executable, "/usr/bin/python3"):
        if os.access(python, os.X_OK) and subprocess.run(
                [python, "-c", "import numpy"], capture_output=True).returncode == 0:
            return python
    return None


def entry_script(values):
    """entry answered through a non-destructive file of one temperature and
    values - 5 known times."""
    known = values - 5
    answers = ["c", "", "ENTERED.DAT", "N", "1", str(known), "180", str(known), str(known)]
    answers += [str(1000 + j % 997) for j in range(known)]
    return ("\n".join(answers) + "\n").encode()


def compare(tieval, floor, entry, directory, pairs):
    """The medians of paired ratios of alternating whole runs."""
    inputs = {}
    for name, stdin in (("wide", script("WIDE.DAT", b"N")), ("long", LONG_SCRIPT),
                        ("entry", entry_script(30000))):
        inputs[name] = directory / (name + ".in")
        inputs[name].write_bytes(stdin)
    python = numpy_python()
    numpy_script = str(Path(__file__).resolve().parent / "analysis_numpy.py")
    native = {
        "floor": ([floor, "WIDE.DAT"], os.devnull),
        "tieval": ([tieval] + ANALYSIS_ONLY, inputs["wide"]),
        "destructive": ([tieval] + ANALYSIS_ONLY, inputs["long"]),
    }
    # The native programs alternate among themselves, the numpy script with
    # tieval apart: a run after the script's 100 MB of Python and numpy
    # starts on a disturbed cache and took some 1.5 ms more.
    rounds = [native]
    if python:
        rounds.append({"numpy": ([python, numpy_script, "WIDE.DAT"], os.devnull),
                       "tieval (with numpy)": native["tieval"]})
    times = {name: [] for commands in rounds for name in commands}
    for commands in rounds:
        for _ in range(3):  # warm-up
            for argv, stdin in commands.values():
                spawned(argv, stdin)
        for _ in range(pairs):
            for name, (argv, stdin) in commands.items():
                seconds, status = spawned(argv, stdin)
                if status != 0:
                    sys.exit(f"{name}: exit status {status}")
                times[name].append(seconds)

    def ratio(a, b):
        return statistics.median(x / y for x, y in zip(times[a], times[b]))

    def ms(name):
        return f"{statistics.median(times[name]) * 1000:.2f}"

    print("| comparison | A median ms | B median ms | median of A/B | aim |")
    print("|---|---|---|---|---|")
    print(f"| tieval / floor, 8 x 4000 known times | {ms('tieval')} | {ms('floor')} | "
          f"{ratio('tieval', 'floor'):.2f} | at most 1.5 |")
    if python:
        print(f"| numpy script / tieval, the same file | {ms('numpy')} | "
              f"{ms('tieval (with numpy)')} | {ratio('numpy', 'tieval (with numpy)'):.1f} | "
              "at least 12 |")
    else:
        print("| numpy script / tieval | - | - | - | no python3 here imports numpy "
              "(apt-get install python3-numpy) |")
    print(f"| destructive 3 x 10000 x 2 / non-destructive 8 x 4000 | {ms('destructive')} | "
          f"{ms('tieval')} | {ratio('destructive', 'tieval'):.2f} | at most 3 |")
    entry_times = []
    for _ in range(1):
        (directory / "ENTERED.DAT").unlink(missing_ok=True)
        (directory / "ENTERED.BAK").unlink(missing_ok=True)
        seconds, status = spawned([entry], inputs["entry"])
        if status != 0:
            sys.exit(f"entry: exit status {status}")
        entry_times.append(seconds)
    per_value = statistics.median(entry_times) / 30000 * 1000
    print(f"| entry, 30000 values each forced to disk, per value | {per_value:.3f} | | | "
          "under 1 ms |")
    print(f"\n{pairs} alternating runs of each program after 3 warm-up runs (floor, tieval "
          "and the destructive run in one alternation, the numpy script and tieval in "
          "another); entry once.\n")


# The print documents of tieval's exports, in the order of its outputs table.
DOCUMENTS = ["-graph.svg", "-graph.pdf", "-property.pdf", ".pdf"]


def compare_exports(tieval, print_floor, print_record, directory, pairs):
    """tieval with its exports against the print floor (bench/print_floor.cc),
    which makes the same print documents again from a record of a run
    (bench/print_record.cc, tieval recording them) in one process and does no
    analysis: alternating whole runs, medians of paired ratios. First the
    floor's documents are checked to be tieval's, byte for byte (the date of
    both fixed)."""
    fixed = dict(os.environ, SOURCE_DATE_EPOCH="1798156800")
    rows = []
    for name, stdin in (("REF.DAT", script("REF.DAT", b"N")), ("WIDE.DAT", script("WIDE.DAT", b"N"))):
        stem = name[:-4]
        work = {part: directory / f"{stem}-{part}" for part in ("record", "tieval", "floor")}
        for folder in work.values():
            folder.mkdir(exist_ok=True)
        records = work["record"] / "records"
        records.mkdir(exist_ok=True)
        for part in ("record", "tieval"):
            (work[part] / name).write_bytes((directory / name).read_bytes())
        subprocess.run([print_record, str(records)], cwd=work["record"], input=stdin, env=fixed,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run([tieval], cwd=work["tieval"], input=stdin, env=fixed,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        recorded = [str(records / (stem + d + ".record")) for d in DOCUMENTS
                    if (records / (stem + d + ".record")).exists()]
        floor = [print_floor] + recorded
        subprocess.run(floor, cwd=work["floor"], check=True)
        for d in DOCUMENTS:
            made = work["tieval"] / (stem + d)
            if made.exists() != (work["floor"] / (stem + d)).exists() or (
                    made.exists() and made.read_bytes() != (work["floor"] / (stem + d)).read_bytes()):
                sys.exit(f"print floor: {stem + d} differs from tieval's")
        inputs = directory / (stem + "-exports.in")
        inputs.write_bytes(stdin)
        # Each in its own folder, tieval's beside its data file.
        commands = {"tieval": ([tieval], inputs, work["tieval"]),
                    "floor": (floor, os.devnull, work["floor"])}
        times = {"tieval": [], "floor": []}
        for _ in range(3):
            for argv, given, folder in commands.values():
                os.chdir(folder)
                spawned(argv, given)
        for _ in range(pairs):
            for label, (argv, given, folder) in commands.items():
                os.chdir(folder)  # posix_spawn starts the program here
                seconds, status = spawned(argv, given)
                if status != 0:
                    sys.exit(f"{label} with the exports of {name}: exit status {status}")
                times[label].append(seconds)
        os.chdir(directory)
        ratio = statistics.median(a / b for a, b in zip(times["tieval"], times["floor"]))
        rows.append((name, len(recorded), statistics.median(times["tieval"]) * 1000,
                     statistics.median(times["floor"]) * 1000, ratio))
    print("| comparison | A median ms | B median ms | median of A/B | aim |")
    print("|---|---|---|---|---|")
    for name, documents, a, b, ratio in rows:
        print(f"| tieval with the exports / print floor ({documents} documents), {name} | {a:.2f} | "
              f"{b:.2f} | {ratio:.2f} | at most 1.0 |")
    print(f"\n{pairs} alternating runs of each after 3 warm-up runs; the floor's documents "
          "checked byte-identical to tieval's first.\n")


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
    parser.add_argument("--floor", default=str(root / "build-bench/bench/floor"))
    parser.add_argument("--entry", default=str(root / "build-bench/entry/entry"))
    parser.add_argument("--print-floor", help="the print floor (default: print_floor beside --floor)")
    parser.add_argument("--print-record", help="tieval recording (default: print_record beside --floor)")
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--pairs", type=int, default=60)
    parser.add_argument("--keep", help="write the files here and keep them")
    args = parser.parse_args()
    tieval, floor, entry = (str(Path(p).resolve()) for p in (args.tieval, args.floor, args.entry))
    print_floor = str(Path(args.print_floor or Path(floor).parent / "print_floor").resolve())
    print_record = str(Path(args.print_record or Path(floor).parent / "print_record").resolve())
    for program in (tieval, floor, entry, print_floor, print_record):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} not found: build it first (make bench-build)")
    print(machine() + "\n")

    def both(directory):
        make_files(directory)
        os.chdir(directory)  # posix_spawn starts the programs here
        compare(tieval, floor, entry, directory, args.pairs)
        compare_exports(tieval, print_floor, print_record, directory, args.pairs)
        measure(tieval, directory, args.runs)

    if args.keep:
        directory = Path(args.keep).resolve()
        directory.mkdir(parents=True, exist_ok=True)
        both(directory)
    else:
        with tempfile.TemporaryDirectory(prefix="tie_measure_") as scratch:
            both(Path(scratch))
            os.chdir(root)

if __name__ == "__main__":
    main()
