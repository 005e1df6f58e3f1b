#!/usr/bin/env python3
"""Writes the recorded-analysis corpus: many generated test data files with the
scripts that answer their dialogues (non-destructive complete and incomplete,
destructive, failures, graphs on every adapter). The inputs are made from a
fixed seed, so the corpus is the same on every run; record.py then records what
tieval writes for each, and golden_test.py checks that it still writes exactly
that.

    python3 tests/golden/make_cases.py tests/golden/cases
"""
import math
import os
import random
import sys

ADAPTERS = ["vga", "ega", "ega64", "ega200", "hercules"]


def plain(v):
    """A value as one line of a data file (the reader takes any number text)."""
    text = repr(v) if isinstance(v, float) else str(v)
    if text.endswith(".0"):
        text = text[:-2]
    return ("" if text.startswith("-") else " ") + text + " "


def data_file(values):
    return "".join(plain(v) + "\r\n" for v in values).encode()


def temperatures(rng, ti, k):
    step = rng.choice([10, 15, 20, 25])
    start = ti + rng.choice([10, 20, 30, 40])
    return [start + step * i for i in range(k)]


def line_for(rng, ti):
    b = rng.uniform(9000, 17000)
    a = math.log(20000) - b / (ti + 273.15)
    return a, b


def non_destructive(rng, incomplete):
    k = rng.randint(3, 7)
    ti = rng.randint(100, 230)
    a, b = line_for(rng, ti)
    sigma = rng.choice([0.03, 0.1, 0.2, 0.4, 0.8])
    temps = temperatures(rng, ti, k)
    groups = []
    for theta in temps:
        n = rng.randint(3, 12)
        centre = a + b / (theta + 273.15)
        spread = sigma * rng.choice([0.5, 1, 1, 2.5])
        times = sorted(round(math.exp(rng.gauss(centre, spread)), rng.choice([0, 0, 1])) for _ in range(n))
        times = [max(t, 1) for t in times]
        r = n
        if incomplete and rng.random() < 0.5:
            r = max(1, n - rng.randint(1, max(1, n // 2)))
        groups.append((theta, n, times[:r]))
    m = max(n for _, n, _ in groups) + rng.choice([0, 0, 3])
    values = [k, m]
    answers = []
    for theta, n, known in groups:
        values += [theta, n, len(known)] + known
        if len(known) < n:
            answers += ["%.3f" % rng.uniform(0.05, 0.6), "%.3f" % rng.uniform(0.01, 0.3),
                        "%.3f" % rng.uniform(0.5, 1.2), "%.3f" % rng.uniform(0.8, 1.6)]
    return data_file(values), answers


def destructive(rng):
    k = rng.randint(3, 5)
    ti = rng.randint(110, 220)
    a, b = line_for(rng, ti)
    temps = temperatures(rng, ti, k)
    p0 = rng.choice([60.0, 100.0, 250.0])
    end = p0 / 2
    slope = p0 * rng.uniform(0.25, 0.5)  # property lost per unit of ln(time)
    noise = p0 * rng.choice([0.005, 0.02, 0.05])
    cap = rng.randint(2, 6)
    values_t = []
    selections = []
    max_t = 0
    for theta in temps:
        t_end = math.exp(a + b / (theta + 273.15))
        # ageing times from well before the onset of decline to past the end point
        t = rng.randint(5, 8)
        max_t = max(max_t, t)
        ratio = rng.choice([1.4, 1.6, 2.0])
        first_time = t_end / ratio ** (t - rng.randint(1, 2)) * rng.uniform(0.8, 1.2)
        onset = math.log(t_end) - (p0 - end) / slope
        groups = []
        for j in range(t):
            hours = round(first_time * ratio ** j)
            hours = max(hours, j + 1)
            n = rng.randint(2, cap)
            mean = p0 - slope * max(0.0, math.log(hours) - onset)
            props = [round(rng.gauss(mean, noise), 1) for _ in range(n)]
            groups.append((hours, n, props))
        values_t.append((theta, groups))
        first = 1 + sum(1 for h, _, _ in groups if math.log(h) < onset + 0.3)
        first = min(max(first, 1), t - 2)
        count = rng.randint(3, t - first + 1)
        selections.append((first, count))
    values = [k, max_t, cap]
    for theta, groups in values_t:
        values += [theta, len(groups)]
        for hours, n, props in groups:
            values += [hours, n] + props
    values.append(end)
    answers = []
    for first, count in selections:
        answers += [str(first), str(count), rng.choice(["7.51", "7.70", "10.4", "6.2"]), "Y"]
    return data_file(values), answers


FAILURES = [
    ("two-temperatures", [2, 2, 200, 2, 2, 10, 20, 220, 2, 2, 5, 8], "N", []),
    ("truncated", [3, 5, 200, 5], "N", []),
    ("count-above-maximum", [1, 2, 200, 3, 3, 1, 2, 3], "N", []),
    ("zero-time", [3, 2, 200, 2, 2, 0, 20, 220, 2, 2, 5, 8, 240, 2, 2, 1, 2], "N", []),
    ("equal-times", [3, 2, 200, 2, 2, 10, 10, 220, 2, 2, 10, 10, 240, 2, 2, 10, 10], "N", []),
]


def tail(rng, graph_adapter):
    """Keys after the report: sometimes the graph (and the report again)."""
    if graph_adapter is None:
        return "\x1b\nk\n"
    return rng.choice(["g\n\x1b\nk\n", "g\nr\n\x1b\nk\n"])


def write_case(root, name, content, kind, answers, keys, args):
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "DATA.DAT"), "wb") as f:
        f.write(content)
    script = "c\n\nDATA.DAT\n%s\n" % kind + "".join(a + "\n" for a in answers) + keys
    with open(os.path.join(folder, "script"), "wb") as f:
        f.write(script.encode())
    with open(os.path.join(folder, "args"), "w") as f:
        f.write(" ".join(args) + "\n")


def main(root):
    rng = random.Random(60216)
    os.makedirs(root, exist_ok=True)
    number = 0

    def graph_choice():
        return rng.choice([None, None, None] + ADAPTERS)

    for _ in range(30):
        number += 1
        content, answers = non_destructive(rng, incomplete=False)
        adapter = graph_choice()
        write_case(root, "%03d-nd" % number, content, "N", answers, tail(rng, adapter),
                   ["--adapter=" + adapter] if adapter else [])
    for _ in range(20):
        number += 1
        content, answers = non_destructive(rng, incomplete=True)
        adapter = graph_choice()
        write_case(root, "%03d-nd-incomplete" % number, content, "N", answers, tail(rng, adapter),
                   ["--adapter=" + adapter] if adapter else [])
    for _ in range(20):
        number += 1
        content, answers = destructive(rng)
        adapter = graph_choice()
        write_case(root, "%03d-destructive" % number, content, "Y", answers, tail(rng, adapter),
                   ["--adapter=" + adapter] if adapter else [])
    for name, values, kind, answers in FAILURES:
        number += 1
        write_case(root, "%03d-fails-%s" % (number, name), data_file(values), kind, answers,
                   "\x1b\nk\n", [])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "cases"))
