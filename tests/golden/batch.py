#!/usr/bin/env python3
"""The recorded analyses once more, without their dialogues: each case's script
is turned into an answers file, and `tieval --batch --answers=FILE DATA.DAT`
must write the report and RTE data file (and the picture, where the dialogue
drew the graph) byte for byte as recorded, print the report on standard output
and, where the dialogue failed, fail with the same message on standard error.
The same script given to the dialogue with --save-answers must leave every
recorded output as it was and save the same answers.

    python3 tests/golden/batch.py [--tieval PROGRAM] [--wrapper CMD]
"""
import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
sys.path.insert(0, os.path.dirname(HERE))
from wine_drive import make_scratch  # noqa: E402
# The exports are not recorded: golden.py checks them against the report and
# the RTE data file of the same run.
EXPORTS = ("DATA.json", "DATA-graph.svg", "DATA-graph.pdf", "DATA-property.pdf", "DATA.pdf")
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?")


def number_value(text):
    """A typed answer as the dialogue reads it: blanks around it, an empty
    answer 0; anything else than one number is rejected (None)."""
    text = text.strip(" \t")
    if text == "":
        return 0.0
    if not NUMBER.fullmatch(text):
        return None
    return float(text.replace("D", "E").replace("d", "e"))


def file_values(data):
    """The values of a test data file by its reading rules: blanks, commas and
    line ends separate; a value that does not begin with a number reads 0."""
    values = []
    for token in re.split(r"[ \t,\r\n]+", data.decode("latin-1")):
        if token == "":
            continue
        m = NUMBER.match(token)
        values.append(float(m.group(0).replace("D", "E").replace("d", "e")) if m else 0.0)
    return values


class Script:
    """The script as the stream front end reads it: answers are lines, a key
    is the next byte that is not a line end."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def line(self):
        if self.at >= len(self.data):
            raise EOFError
        end = self.data.find(b"\n", self.at)
        end = len(self.data) if end < 0 else end
        text = self.data[self.at:end].rstrip(b"\r").decode("latin-1")
        self.at = end + 1
        return text

    def key(self):
        while self.at < len(self.data) and self.data[self.at:self.at + 1] in (b"\n", b"\r"):
            self.at += 1
        if self.at >= len(self.data):
            raise EOFError
        key = self.data[self.at:self.at + 1].decode("latin-1")
        self.at += 1
        # The line end after a key goes with it.
        for end in (b"\r\n", b"\n"):
            if self.data.startswith(end, self.at):
                self.at += len(end)
                break
        return key

    def choice(self, letters):
        while True:
            k = self.key().upper()
            if k in letters:
                return k

    def number(self, whole=False):
        while True:
            v = number_value(self.line())
            if v is not None:
                return round(v) if whole else v


def non_destructive_groups(values):
    """(temperature, specimens, known) per temperature of a non-destructive file."""
    k, at, groups = int(values[0]), 2, []
    for _ in range(k):
        theta, n, r = values[at], round(values[at + 1]), round(values[at + 2])
        groups.append((theta, n, r))
        at += 3 + max(r, 0)
    return groups


def destructive_temperatures(values):
    """(temperature, number of ageing times) per temperature of a destructive file."""
    k, at, temps = int(values[0]), 3, []
    for _ in range(k):
        theta, t = values[at], round(values[at + 1])
        temps.append((theta, t))
        at += 2
        for _ in range(max(t, 0)):
            n = round(values[at + 1])
            at += 2 + max(n, 0)
    return temps


def answers_of(script_bytes, data):
    """The answers file that answers what the script answers."""
    script = Script(script_bytes)
    for _ in range(3):
        script.line()
    destructive = script.choice("YN") == "Y"
    values = file_values(data)
    try:
        if destructive:
            selections = []
            for theta, t in destructive_temperatures(values):
                while True:
                    first, count = script.number(True), script.number(True)
                    if first < 1 or count < 3 or first + count - 1 > t:
                        continue
                    table = script.number()
                    if script.choice("YN") == "Y":
                        break
                selections.append({"temperature": theta, "first": first, "count": count,
                                   "table_f995": table})
            return {"kind": "destructive", "selections": selections}
        incomplete = []
        for theta, n, r in non_destructive_groups(values):
            if r != n:
                alpha, beta, mu, epsilon = (script.number() for _ in range(4))
                incomplete.append({"temperature": theta, "alpha": alpha, "beta": beta, "mu": mu,
                                   "epsilon": epsilon})
        return {"kind": "non-destructive", "incomplete": incomplete}
    except (EOFError, IndexError):
        # The dialogue failed before all answers were given (or the file is
        # cut short): the answers so far, the kind above all.
        return {"kind": "destructive" if destructive else "non-destructive"}


def recorded(folder):
    expected = os.path.join(folder, "expected")
    return {name: open(os.path.join(expected, name), "rb").read() for name in os.listdir(expected)}


# The lines the dialogue shows below a failure's message, on a terminal only:
# what the cause plainly is.
HINTS = ("An analysis needs at least ", "The file reads as a ")


def failure_line(transcript):
    lines = transcript.decode("latin-1").split("\n")
    at = lines.index("Hit any key to return to system") - 1
    if lines[at].startswith(HINTS):
        at -= 1
    return lines[at]


def check_case(folder, program, wrapper):
    """The differences of one case, as text lines."""
    problems = []
    data = open(os.path.join(folder, "DATA.DAT"), "rb").read()
    script = open(os.path.join(folder, "script"), "rb").read()
    args = open(os.path.join(folder, "args")).read().split()
    want = recorded(folder)
    answers = answers_of(script, data)
    work = make_scratch(wrapper, program, "tie_batch_")
    try:
        with open(os.path.join(work, "DATA.DAT"), "wb") as f:
            f.write(data)
        with open(os.path.join(work, "answers.json"), "w") as f:
            json.dump(answers, f)
        result = subprocess.run(wrapper + [program, "--batch", "--answers=answers.json"] + args + ["DATA.DAT"],
                                cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        status = b"%d\n" % result.returncode
        if status != want["status"]:
            problems.append("exit status %r, recorded %r (%s)" % (status, want["status"], result.stderr))
        if want["status"] == b"0\n":
            for name in ("DATA.rep", "DATA.int", "DATA.png"):
                if "file-" + name not in want:
                    continue
                path = os.path.join(work, name)
                got = open(path, "rb").read() if os.path.exists(path) else None
                if got != want["file-" + name]:
                    problems.append(name + " differs from the dialogue's")
            if result.stdout != want.get("file-DATA.rep", b"").replace(b"\r\n", b"\n"):
                problems.append("standard output is not the report")
            if result.stderr:
                problems.append("standard error: %r" % result.stderr)
        else:
            expected = "DATA.DAT: " + failure_line(want["transcript"]) + "\n"
            if result.stderr.decode("latin-1") != expected:
                problems.append("standard error %r, expected %r" % (result.stderr, expected))
            written = sorted(set(os.listdir(work)) - {"DATA.DAT", "answers.json"} - set(EXPORTS))
            recorded_files = sorted(n[5:] for n in want if n.startswith("file-"))
            if written != recorded_files:
                problems.append("files written %s, the dialogue wrote %s" % (written, recorded_files))

        # The dialogue with --save-answers: the same outputs, the same answers saved.
        dialogue = tempfile.mkdtemp(prefix="tie_save_", dir=work)
        shutil.copy(os.path.join(work, "DATA.DAT"), dialogue)
        result = subprocess.run(wrapper + [program, "--save-answers"] + args, input=script, cwd=dialogue,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
        if result.stdout != want["transcript"] or b"%d\n" % result.returncode != want["status"]:
            problems.append("--save-answers changed the dialogue's transcript or status")
        for name in os.listdir(dialogue):
            if name not in ("DATA.DAT", "DATA.answers.json") + EXPORTS:
                if open(os.path.join(dialogue, name), "rb").read() != want.get("file-" + name):
                    problems.append("--save-answers changed " + name)
        saved_path = os.path.join(dialogue, "DATA.answers.json")
        if want["status"] == b"0\n":
            saved = json.load(open(saved_path)) if os.path.exists(saved_path) else None
            if saved != answers:
                problems.append("saved answers %s, the script's %s" % (saved, answers))
        elif os.path.exists(saved_path):
            problems.append("answers saved after a failure")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tieval", default=os.environ.get("TIEVAL", "build/tieval/tieval"))
    parser.add_argument("--wrapper", default="")
    options = parser.parse_args()
    program = os.path.abspath(options.tieval)
    wrapper = shlex.split(options.wrapper)
    cases = sorted(d for d in os.listdir(CASES) if os.path.isdir(os.path.join(CASES, d)))
    failures = 0
    for case in cases:
        problems = check_case(os.path.join(CASES, case), program, wrapper)
        if problems:
            failures += 1
            print("%s:\n  %s" % (case, "\n  ".join(problems)))
    print("%d of %d cases as the dialogue" % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
