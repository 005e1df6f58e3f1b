"""rte in a real terminal: the dialogue, the graph and back, and the terminal
given back on every way out."""
import os
import shutil
import signal
import unittest

from e2e.support import RTE, ProgramTest
from e2e.terminal import PtyProgram, TmuxProgram

TESTDATA = os.path.join(os.path.dirname(__file__), "..", "..", "rte", "testdata")


class RtePtyTest(ProgramTest):
    def setUp(self):
        super().setUp()
        for name in ("REF.int", "OVEN1.int"):
            shutil.copy(os.path.join(TESTDATA, name), self.path(name))

    def start(self, *args):
        p = PtyProgram([RTE, *args], self.dir)
        self.addCleanup(p.close)
        return p

    def answer_dialogue(self, p):
        for answer in (b"c", b"", b"REF", b"c", b"", b"OVEN1", b"180"):
            p.send(answer + b"\r")

    def test_dialogue_graph_and_report_again(self):
        p = self.start()
        self.answer_dialogue(p)
        p.read_until(b"RTE 164.757")
        p.send(b"g", pause=0.5)
        p.read_until(b"Press ESC to finish")
        p.send(b"r", pause=0.5)
        p.read_until(b"Lower 95% confidence limit of RTE 161.790")
        p.send(b"\x1b", pause=0.5)
        p.read_until(b"Press any key to finish")
        p.send(b"k")
        self.assertEqual(0, p.wait())
        self.assertEqual(p.modes_before, p.modes_now())
        self.assertIn(b"RTE 164.757\r\n", self.read("OVEN1-vs-REF.rte"))

    def test_a_failure_waits_for_a_key_and_gives_the_terminal_back(self):
        p = self.start()
        for answer in (b"c", b"", b"NONE"):
            p.send(answer + b"\r")
        p.read_until(b"Hit any key to return to system")
        p.send(b"k")
        self.assertEqual(1, p.wait())
        self.assertEqual(p.modes_before, p.modes_now())

    def test_signals_give_the_terminal_back(self):
        for number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number):
                p = self.start()
                self.answer_dialogue(p)
                p.read_until(b"RTE 164.757")
                p.signal(number)
                p.wait()
                self.assertEqual(p.modes_before, p.modes_now())



@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class RteTmuxLayoutTest(ProgramTest):
    def test_report_rows_and_the_braille_graph(self):
        for name in ("REF.int", "OVEN1.int"):
            shutil.copy(os.path.join(TESTDATA, name), self.path(name))
        t = TmuxProgram(RTE + " --reference=REF.int --ate=180 OVEN1.int", self.dir,
                        "tie_rte_%d" % os.getpid(), rows=30)  # the VGA graph has 30 rows
        self.addCleanup(t.close)
        rows = t.wait_for("Extrapolation factors")
        expected = {
            0: "Reference material: REF.int",
            1: "Candidate material: OVEN1.int",
            2: "ATE of the reference material 180.0",
            3: "",
            4: "Correlation time (h)   37146.39",
            5: "RTE 164.757",
            6: "Lower 95% confidence limit of RTE 161.790",
            7: "Student's t (DF)   1.695519 (  31)",
            8: "HIC at the correlation time: reference  10.543, candidate  11.412",
            9: "Extrapolation factors: reference  3.716, candidate  2.525",
        }
        for row, text in expected.items():
            self.assertEqual(text, rows[row].rstrip(), "row %d" % (row + 1))
        t.send("g")
        rows = t.wait_for("Press ESC to finish")
        # Under tmux the graph is drawn in braille characters (U+2800..U+28FF).
        self.assertTrue(any(any(0x2800 <= ord(c) <= 0x28FF for c in row) for row in rows), rows)
        t.send("Escape")
        t.wait_for("Press any key to finish")
        t.send("k")


if __name__ == "__main__":
    unittest.main()
