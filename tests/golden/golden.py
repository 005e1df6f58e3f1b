#!/usr/bin/env python3
"""The recorded analyses: every case of tests/golden/cases run through tieval
on its script, in a scratch directory; what it shows and writes (transcript,
exit status and every file beside the data file) must be byte for byte what
was recorded.

The exports (DATA.json, the figures and the PDF report) are not recorded:
their numbers are checked against the recorded report and RTE data file of
the same run instead (tests/e2e/export_check.py), and the figures, whose
bytes depend on the cairo and font versions, must be well-formed.

    python3 tests/golden/golden.py check  [--tieval PROGRAM] [--wrapper CMD]
    python3 tests/golden/golden.py record [--tieval PROGRAM]

`record` is run only when a change of output is intended; the diff of the
recorded files then shows exactly what changed. `--wrapper` runs the program
under another command (e.g. wine, which then runs each case on its drive C:).
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from export_check import export_problems  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
sys.path.insert(0, os.path.dirname(HERE))
from wine_drive import make_scratch  # noqa: E402
EXPORTS = ("DATA.json", "DATA-graph.svg", "DATA-graph.pdf", "DATA-property.pdf", "DATA.pdf")
# The exports name the date of the analysis: one fixed instant for every run.
ENVIRONMENT = dict(os.environ, SOURCE_DATE_EPOCH="1798156800")


def run_case(folder, program, wrapper):
    """Runs one case; returns {name: bytes} of everything it produced and,
    apart, {name: bytes} of the exports among it."""
    work = make_scratch(wrapper, program, "tie_golden_")
    try:
        shutil.copy(os.path.join(folder, "DATA.DAT"), os.path.join(work, "DATA.DAT"))
        with open(os.path.join(folder, "script"), "rb") as f:
            script = f.read()
        with open(os.path.join(folder, "args")) as f:
            args = f.read().split()
        result = subprocess.run(wrapper + [program] + args, input=script, cwd=work,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60,
                                env=ENVIRONMENT)
        produced = {"transcript": result.stdout, "status": b"%d\n" % result.returncode}
        exports = {}
        for name in sorted(os.listdir(work)):
            if name != "DATA.DAT":
                with open(os.path.join(work, name), "rb") as f:
                    content = f.read()
                produced["file-" + name] = content
                if name in EXPORTS:
                    exports[name] = content
        return produced, exports
    finally:
        shutil.rmtree(work, ignore_errors=True)


def recorded(folder):
    expected = os.path.join(folder, "expected")
    out = {}
    for name in sorted(os.listdir(expected)):
        with open(os.path.join(expected, name), "rb") as f:
            out[name] = f.read()
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["check", "record"])
    parser.add_argument("--tieval", default=os.environ.get("TIEVAL", "build/tieval/tieval"))
    parser.add_argument("--wrapper", default="")
    options = parser.parse_args()
    program = os.path.abspath(options.tieval)
    wrapper = shlex.split(options.wrapper)
    failures = 0
    cases = sorted(d for d in os.listdir(CASES) if os.path.isdir(os.path.join(CASES, d)))
    for case in cases:
        folder = os.path.join(CASES, case)
        produced, exports = run_case(folder, program, wrapper)
        files = {name[len("file-"):]: content for name, content in produced.items()
                 if name.startswith("file-")}
        problems = export_problems(files)
        for name in exports:
            del produced["file-" + name]
        if options.mode == "record":
            expected = os.path.join(folder, "expected")
            shutil.rmtree(expected, ignore_errors=True)
            os.makedirs(expected)
            for name, content in produced.items():
                with open(os.path.join(expected, name), "wb") as f:
                    f.write(content)
            continue
        want = recorded(folder)
        if want != produced:
            failures += 1
            names = sorted(set(want) | set(produced))
            differing = [n for n in names if want.get(n) != produced.get(n)]
            print("%s: differs in %s" % (case, ", ".join(differing)))
        elif problems:
            failures += 1
            print("%s: exports: %s" % (case, "; ".join(problems)))
    if options.mode == "check":
        print("%d of %d recorded analyses identical" % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
