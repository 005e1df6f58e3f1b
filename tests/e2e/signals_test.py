"""Signals at random points of real runs (batch, scripted, in a terminal that
is closed): no temporary of an output is left behind, and a temporary that a
killed run left is removed by the next run that writes its output, never one
that a live run holds.

Each run is stopped (SIGSTOP) at a random moment, the directory is looked at,
and then the signal is sent and the run continued: so the test knows how often
the signal came while an output was being written, and goes on until that has
happened often enough. TIE_SIGNAL_SEED repeats a sequence of moments."""
import fcntl
import os
import random
import re
import select
import signal
import subprocess
import threading
import time
import unittest

from e2e.support import TIEVAL, ProgramTest, data_file
from e2e.terminal import PtyProgram

# ".REF.rep.k3Zq9a": the temporary an output is written under.
TEMPORARY = re.compile(r"^\..+\.[A-Za-z0-9]{6}$")
# Signals that came while a temporary was there, wanted of each kind of run,
# and the most runs and seconds given to them (the sanitizer builds run slowly:
# there fewer come in the time, and at least one must).
WANTED = 12
MOST_RUNS = 200
MOST_SECONDS = 20


def send(pid, number):
    """Sends a signal to a run that may have ended (and been waited for) meanwhile."""
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def large_test(seed):
    """A non-destructive test of 3 x 3000 specimens: its outputs take a while."""
    rng = random.Random(seed)
    values = [3, 3000]
    for temperature, hours in ((200, 10000), (220, 3000), (240, 1000)):
        values += [temperature, 3000, 3000] + [round(hours * rng.uniform(0.7, 1.3)) for _ in range(3000)]
    return data_file(*values)


class SignalTest(ProgramTest):
    FILES = ["T%d.DAT" % i for i in range(4)]

    def setUp(self):
        super().setUp()
        self.seed = int(os.environ.get("TIE_SIGNAL_SEED", time.time_ns() % 1000000))
        self.random = random.Random(self.seed)
        for i, name in enumerate(self.FILES):
            self.write(name, large_test(i))

    def temporaries(self):
        return sorted(n for n in os.listdir(self.dir) if TEMPORARY.match(n))

    def remove_outputs(self):
        for name in os.listdir(self.dir):
            if name not in self.FILES:
                os.remove(self.path(name))

    def duration(self, start):
        began = time.time()
        start().finish()
        return time.time() - began

    def stop_at_a_moment(self, run, longest, attempt):
        """Stops the run at a random moment of its length; every other attempt
        at the first moment a temporary is seen (within that length), so that
        slow builds, where outputs are a small share of a run, still meet
        some being written."""
        if attempt % 2:
            time.sleep(self.random.uniform(0, longest))
        else:
            until = time.time() + longest
            while run.poll() is None and not self.temporaries() and time.time() < until:
                time.sleep(0.0002)
        send(run.pid, signal.SIGSTOP)

    def signal_at_random_moments(self, start, end):
        """Runs start() (which returns how to wait for the run's end) until WANTED
        runs were ended by end(run, number) while a temporary was there; after
        each, no temporary may be left."""
        longest = self.duration(start)
        hits = runs = 0
        numbers = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]
        deadline = time.time() + MOST_SECONDS
        while hits < WANTED and runs < MOST_RUNS and time.time() < deadline:
            number = numbers[runs % len(numbers)]
            runs += 1
            run = start()
            self.stop_at_a_moment(run.process if hasattr(run, "process") else run, longest, runs)
            caught = self.temporaries()
            hits += bool(caught)
            end(run, number)
            context = "seed %d, run %d, %s while %s were written" % (
                self.seed, runs, signal.Signals(number).name, caught)
            self.assertEqual([], self.temporaries(), context)
            self.remove_outputs()
        self.assertNotEqual(0, hits, "seed %d: no signal came while an output was written" % self.seed)

    def test_batch_runs(self):
        def start():
            process = subprocess.Popen([TIEVAL, "--batch", "--kind=nd", *self.FILES], cwd=self.dir,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            process.finish = process.wait
            return process

        def end(process, number):
            send(process.pid, number)
            send(process.pid, signal.SIGCONT)
            process.wait(timeout=10)

        self.signal_at_random_moments(start, end)

    def test_scripted_runs(self):
        # Each file's report, its graph, Esc, and the key after the RTE data file.
        script = b"g\n\x1b\nk\n" * len(self.FILES)

        def start():
            process = subprocess.Popen([TIEVAL, "--kind=nd", *self.FILES], cwd=self.dir,
                                       stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            process.stdin.write(script)
            process.stdin.close()
            process.finish = process.wait
            return process

        def end(process, number):
            send(process.pid, number)
            send(process.pid, signal.SIGCONT)
            process.wait(timeout=10)

        self.signal_at_random_moments(start, end)

    def test_terminal_closed_while_the_report_or_graph_is_shown(self):
        def drain(p):
            while p.master is not None and p.process.poll() is None:
                try:
                    if select.select([p.master], [], [], 0.05)[0]:
                        os.read(p.master, 65536)
                except (OSError, ValueError, TypeError):
                    return

        def start():
            # The graphs in the text cells of the screen: no question to the terminal.
            p = PtyProgram(["env", "TIE_GRAPHICS=braille", TIEVAL, "--kind=nd", *self.FILES], self.dir)
            self.addCleanup(p.close)
            # Each file's report, its graph, Esc, and the key after the RTE data file.
            os.write(p.master, b"g\x1bk" * len(self.FILES))
            threading.Thread(target=drain, args=(p,), daemon=True).start()
            p.pid = p.process.pid
            p.finish = lambda: p.process.wait(timeout=20)
            return p

        def end(p, number):
            if number == signal.SIGHUP:
                p.hang_up()
            else:
                send(p.pid, number)
            send(p.pid, signal.SIGCONT)
            p.process.wait(timeout=10)

        self.signal_at_random_moments(start, end)

    def test_the_next_run_removes_what_a_killed_run_left(self):
        def run():
            return subprocess.run([TIEVAL, "--batch", "--kind=nd", *self.FILES], cwd=self.dir,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

        began = time.time()
        run()
        longest = time.time() - began
        left = []
        deadline = time.time() + MOST_SECONDS
        for attempt in range(MOST_RUNS):
            process = subprocess.Popen([TIEVAL, "--batch", "--kind=nd", *self.FILES], cwd=self.dir,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.stop_at_a_moment(process, longest, attempt)
            left = self.temporaries()
            send(process.pid, signal.SIGKILL)
            process.wait()
            if left or time.time() > deadline:
                break
        self.assertNotEqual([], left, "seed %d: no kill came while an output was written" % self.seed)
        # A temporary a live run holds (its lock) stays; every other goes.
        live = ".T0.rep.live01"
        with open(self.path(live), "wb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            self.write(".T1.json.abc123", b"left by a version before the locks")
            self.assertEqual(0, run().returncode)
            self.assertEqual([live], self.temporaries())


if __name__ == "__main__":
    unittest.main()
