"""rte in a real terminal: the dialogue, the graph and back, and the terminal
given back on every way out."""
import os
import shutil
import signal
import unittest

from e2e.support import RTE, ProgramTest
from e2e.terminal import PtyProgram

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
        self.assertIn(b"RTE 164.757\r\n", self.read("OVEN1.rte"))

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


if __name__ == "__main__":
    unittest.main()
