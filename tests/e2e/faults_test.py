"""Faults: a killed entry, files that cannot be written, input that ends early."""
import os
import signal
import subprocess
import time
import unittest

from e2e.support import ENTRY, TIEVAL, ProgramTest, crlf, data_file

REFERENCE = data_file(3, 5, 200, 5, 5, 9000, 10500, 12000, 8000, 11000,
                      220, 5, 5, 3000, 3500, 2800, 4000, 3300,
                      240, 5, 5, 900, 1100, 1000, 950, 1200)


class FaultTest(ProgramTest):
    def test_entry_killed_mid_run_keeps_every_accepted_value(self):
        process = subprocess.Popen([ENTRY], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   cwd=self.dir)
        answers = ["c", "", "K.DAT", "Y", "2", "3", "4", "180", "2", "500", "3", "81.5", "80.25"]
        for answer in answers:
            process.stdin.write((answer + "\n").encode())
            process.stdin.flush()
        expected = data_file(2, 3, 4, 180, 2, 500, 3, 81.5, 80.25)
        deadline = time.time() + 10
        while time.time() < deadline and (not os.path.exists(self.path("K.DAT"))
                                          or self.read("K.DAT") != expected):
            time.sleep(0.02)
        process.stdin.write(b"79")  # half an answer, never accepted
        process.stdin.flush()
        process.send_signal(signal.SIGKILL)
        process.wait()
        process.stdin.close()
        self.assertEqual(expected, self.read("K.DAT"))

    def report_failure(self, target, keys):
        self.write("REF.DAT", REFERENCE)
        return self.run_program(TIEVAL, "c\n\nREF.DAT\nN\n" + keys)

    def test_report_and_rte_files_that_cannot_be_written_end_in_the_failure_form(self):
        cases = [
            ("report on a full disk", "REF.rep", "/dev/full", "\x1b\nk\n",
             "Disk full in result report"),
            ("report on a read-only file", "REF.rep", "/sys/devices/system/cpu/online", "\x1b\nk\n",
             "Path/File access error in result report"),
            ("report where a directory is", "REF.rep", None, "\x1b\nk\n",
             "Path/File access error in result report"),
            ("RTE file on a full disk", "REF.int", "/dev/full", "\x1b\nk\n",
             "Disk full in RTE data output"),
            ("graph picture on a full disk", "REF.png", "/dev/full", "g\n\x1b\nk\n",
             "Disk full in thermal endurance graph"),
        ]
        for name, file, target, keys, message in cases:
            with self.subTest(name):
                for old in ("REF.rep", "REF.int", "REF.png"):
                    path = self.path(old)
                    if os.path.islink(path) or os.path.isfile(path):
                        os.remove(path)
                    elif os.path.isdir(path):
                        os.rmdir(path)
                if target is None:
                    os.mkdir(self.path(file))
                else:
                    if not os.path.exists(target):
                        self.skipTest(target + " is not on this machine")
                    os.symlink(target, self.path(file))
                status, transcript = self.report_failure(target, keys)
                self.assertEqual(1, status)
                self.assertIn(message + "\nHit any key to return to system", transcript)
                self.assertNotIn("have been saved in", transcript)

    def test_end_of_input_at_every_kind_of_wait(self):
        cases = [
            ("line answer", ENTRY, "c\n", 1, "Input past end of file"),
            ("kind question", ENTRY, "c\n\nE.DAT\n", 1, "Input past end of file"),
            ("report key counts as Esc, final key too", TIEVAL, "c\n\nREF.DAT\nN\n", 0,
             "Press any key to finish"),
            ("graph key counts as Esc", TIEVAL, "c\n\nREF.DAT\nN\ng\n", 0, "Press any key to finish"),
            ("failure key", TIEVAL, "c\n\nNONE.DAT\nN\n", 1, "Hit any key to return to system"),
            ("coefficient prompt", TIEVAL, "c\n\nINC.DAT\nN\n0.1\n", 1, "Input past end of file"),
        ]
        self.write("REF.DAT", REFERENCE)
        self.write("INC.DAT", data_file(3, 5, 200, 5, 4, 1, 2, 3, 4, 220, 2, 2, 1, 2, 240, 2, 2, 1, 2))
        for name, program, script, status, text in cases:
            with self.subTest(name):
                got_status, transcript = self.run_program(program, script, timeout=10)
                self.assertEqual(status, got_status)
                self.assertIn(text, transcript)


if __name__ == "__main__":
    unittest.main()
