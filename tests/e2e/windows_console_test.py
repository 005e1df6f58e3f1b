"""The Windows programs in a console: under Wine on a pseudo-terminal, which
Wine shows its console on. Keys come raw (no echo of Wine's own), Ctrl-C
reaches the console control handler and ends the program with status 130,
and the console is given back. Wine's console hands on Esc, cursor and
function keys as keys without a character (their virtual-key codes alone):
they are keys all the same."""
import os
import time

from e2e.support import ENTRY, TIEVAL, WRAPPER, ProgramTest, data_file
from e2e.terminal import PtyProgram
from e2e.tieval_stream_test import REFERENCE, REFERENCE_REPORT


class WindowsConsoleTest(ProgramTest):
    def wait_for_file(self, name, content, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.read(name) == content:
                    return
            except OSError:
                pass
            time.sleep(0.05)

    def wait_for_name(self, name, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline and not os.path.exists(self.path(name)):
            time.sleep(0.05)
        return os.path.exists(self.path(name))

    def test_tieval_takes_esc_and_function_keys_without_a_character(self):
        self.write("REF.DAT", REFERENCE)
        p = PtyProgram([*WRAPPER, TIEVAL, "--adapter=vga"], self.dir)
        self.addCleanup(p.close)
        p.read_until(b"Enter", timeout=30)
        for answer in (b"c", b"", b"REF.DAT"):
            p.send(answer + b"\r", pause=0.3)
        p.send(b"n", pause=0.3)
        self.assertTrue(self.wait_for_name("REF.rep"))
        self.assertFalse(os.path.exists(self.path("REF.int")))
        p.send(b"\x1b", pause=0.5)  # Esc leaves the report for the RTE data file
        self.assertTrue(self.wait_for_name("REF.int"))
        p.send(b"\x1bOP")  # F1 is any key: the program finishes
        self.assertEqual(0, p.wait(timeout=20))
        self.assertEqual(REFERENCE_REPORT, self.read("REF.rep"))
        self.assertEqual(p.modes_before, p.modes_now())

    def test_entry_takes_raw_keys_and_ctrl_c_keeps_the_values(self):
        p = PtyProgram([*WRAPPER, ENTRY], self.dir)
        self.addCleanup(p.close)
        # Wine lays the console's text out on the terminal its own way, so
        # only the first prompt is waited for; the file tells the rest.
        p.read_until(b"Enter", timeout=30)
        for answer in (b"c", b"", b"OVEN.DAT"):
            p.send(answer + b"\r", pause=0.3)
        p.send(b"\x1b[A", pause=0.3)  # cursor up: neither Y nor N, and no Esc
        p.send(b"n", pause=0.3)
        for answer in (b"2", b"5", b"180", b"4", b"3", b"1200"):
            p.send(answer + b"\r", pause=0.3)
        self.wait_for_file("OVEN.DAT", data_file(2, 5, 180, 4, 3, 1200))
        p.send(b"13")  # typed but not accepted
        p.send(b"\x03")
        self.assertEqual(130, p.wait(timeout=20))
        self.assertEqual(data_file(2, 5, 180, 4, 3, 1200), self.read("OVEN.DAT"))
        self.assertEqual(p.modes_before, p.modes_now())
