"""Both programs in a real terminal: layout, keys, and the terminal given back."""
import os
import shutil
import signal
import time
import unittest

from e2e.support import ENTRY, TIEVAL, ProgramTest, crlf, data_file
from e2e.terminal import PtyProgram, TmuxProgram

REFERENCE = data_file(3, 5, 200, 5, 5, 9000, 10500, 12000, 8000, 11000,
                      220, 5, 5, 3000, 3500, 2800, 4000, 3300,
                      240, 5, 5, 900, 1100, 1000, 950, 1200)


class PtyTest(ProgramTest):
    def wait_for_file(self, name, content, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline and self.read(name) != content:
            time.sleep(0.05)

    def start(self, program, *args):
        p = PtyProgram([program, *args], self.dir)
        self.addCleanup(p.close)
        return p

    def test_entry_ignores_a_cursor_key_at_the_kind_question_and_ctrl_c_keeps_the_values(self):
        p = self.start(ENTRY)
        for answer in (b"c", b"", b"OVEN.DAT"):
            p.send(answer + b"\r")
        p.read_until(b"Y/N")
        p.send(b"\x1b[A")  # cursor up: neither Y nor N, and no Esc
        p.send(b"n")
        p.read_until(b"Enter the number of test temperatures")
        for answer in (b"2", b"5", b"180", b"4", b"3", b"1200"):
            p.send(answer + b"\r")
        self.wait_for_file("OVEN.DAT", data_file(2, 5, 180, 4, 3, 1200))
        p.send(b"13")  # typed but not accepted
        p.send(b"\x03")
        self.assertEqual(130, p.wait())
        self.assertEqual(data_file(2, 5, 180, 4, 3, 1200), self.read("OVEN.DAT"))
        self.assertEqual(p.modes_before, p.modes_now())

    def test_signals_give_the_terminal_back(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number):
                self.write("REF.DAT", REFERENCE)
                p = self.start(TIEVAL)
                p.read_until(b"Enter the drive letter")
                for answer in (b"c", b"", b"REF.DAT"):
                    p.send(answer + b"\r")
                p.send(b"N")
                p.read_until(b"longest mean time")
                p.signal(number)
                p.wait()
                self.assertEqual(p.modes_before, p.modes_now())

    def test_tieval_runs_through_graph_and_report_in_a_terminal(self):
        self.write("REF.DAT", REFERENCE)
        p = self.start(TIEVAL)
        for answer in (b"c", b"", b"REF.DAT"):
            p.send(answer + b"\r")
        p.send(b"N")
        p.read_until(b"longest mean time")
        p.send(b"g", pause=0.5)
        p.read_until(b"Press ESC to finish")
        p.send(b"\x1b", pause=0.5)
        p.read_until(b"Press any key to finish")
        p.send(b"k")
        self.assertEqual(0, p.wait())
        self.assertEqual(p.modes_before, p.modes_now())
        self.assertEqual(8, self.read("REF.int").count(b"\r\n"))


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class TmuxLayoutTest(ProgramTest):
    def test_entry_rows_follow_the_fixed_layout(self):
        t = TmuxProgram(ENTRY, self.dir, "tie_entry_%d" % os.getpid())
        self.addCleanup(t.close)
        t.wait_for("Enter the drive letter")
        for answer in ("c", "", "DEST.DAT"):
            t.send(answer, "Enter")
        t.send("y")
        for answer in ("1", "2", "2", "150", "2", "500", "2", "80"):
            t.send(answer, "Enter")
        rows = t.wait_for("Enter property value for specimen   2")
        expected = {
            0: "Enter the drive letter for your data c",
            1: "Enter the directory name",
            2: "Enter the file name DEST.DAT",
            3: "Is this a destructive test data set? Y/N",
            4: "Enter the number of test temperatures 1",
            5: "Enter the maximum number of ageing times at any temperature 2",
            6: "Enter the maximum number of specimens aged for any time 2",
            7: "Enter temperature  1 150",
            8: "Enter the number of ageing times 2",
            9: "Enter time  1,  1  500",
            10: "Enter the number of specimens aged for time   500 at temperature 150 2",
            11: "Enter property value for specimen   2",
        }
        for row, text in expected.items():
            self.assertEqual(text, rows[row].rstrip(), "row %d" % (row + 1))
        self.assertEqual(data_file(1, 2, 2, 150, 2, 500, 2, 80), self.read("DEST.DAT"))


if __name__ == "__main__":
    unittest.main()
