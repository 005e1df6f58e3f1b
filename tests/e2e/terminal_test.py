"""Both programs in a real terminal: layout, keys, and the terminal given back."""
import json
import os
import select
import shutil
import signal
import subprocess
import threading
import time
import unittest

from e2e.support import ENTRY, TIEVAL, ProgramTest, crlf, data_file
from e2e.terminal import PtyProgram, TmuxProgram

TESTDATA = os.path.join(os.path.dirname(__file__), "testdata")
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

    def test_entry_describe_takes_latin_1_typed_in_a_terminal_as_utf_8(self):
        self.write("FILM.description.json", '{"operator": "A. M\u00fcller"}'.encode())
        p = self.start(ENTRY, "--describe", "FILM.DAT")
        p.read_until(b"Material name")
        for _ in range(10):  # up to the operator
            p.send(b"\r")
        # The kept value shows in the terminal's UTF-8; the typed one is read back as UTF-8.
        p.read_until("Operator [A. M\u00fcller]".encode())
        p.send("M. L\u00f6w".encode() + b"\r")
        for _ in range(3):
            p.send(b"\r")
        self.assertEqual(0, p.wait())
        self.assertEqual('{\r\n  "operator": "M. L\u00f6w"\r\n}\r\n'.encode(),
                         self.read("FILM.description.json"))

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

    def test_ctrl_c_ends_a_load_that_waits_for_more_data(self):
        # The data file is a FIFO whose writer sends the start and then nothing:
        # tieval waits inside the loader, reading no key.
        os.mkfifo(self.path("SLOW.DAT"))
        done = threading.Event()
        writer = threading.Thread(target=self._write_start_then_wait,
                                  args=(self.path("SLOW.DAT"), done))
        writer.start()
        self.addCleanup(writer.join)
        self.addCleanup(self._release_writer, self.path("SLOW.DAT"), done)
        p = self.start(TIEVAL)
        for answer in (b"c", b"", b"SLOW.DAT"):
            p.send(answer + b"\r")
        p.send(b"N", pause=0.5)
        p.send(b"\x03")
        self.assertEqual(130, p.wait(timeout=5))
        self.assertEqual(p.modes_before, p.modes_now())

    @staticmethod
    def _release_writer(path, done):
        done.set()
        os.close(os.open(path, os.O_RDONLY | os.O_NONBLOCK))  # lets a waiting open go on

    @staticmethod
    def _write_start_then_wait(path, done):
        with open(path, "wb") as fifo:
            fifo.write(data_file(3, 5)[:-2])
            fifo.flush()
            done.wait(10)

    def test_a_script_shows_control_characters_visibly_on_a_terminal(self):
        # Standard input a pipe, standard output a terminal: the transcript.
        script = b"c\n\x1b[2J\x1b]0;owned\x07\nX.DAT\nN\nk\n"
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        process = subprocess.Popen([TIEVAL], cwd=self.dir, stdin=subprocess.PIPE, stdout=slave,
                                   stderr=subprocess.DEVNULL)
        os.close(slave)
        process.communicate(script, timeout=10)
        shown = b""
        while select.select([master], [], [], 0.2)[0]:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        self.assertIn(b"Enter the directory name ^[[2J^[]0;owned^G", shown)
        self.assertNotIn(b"\x1b", shown)
        self.assertNotIn(b"\x07", shown)
        # To a pipe the transcript keeps the answer as it is.
        status, transcript = self.run_program(TIEVAL, script)
        self.assertIn("Enter the directory name \x1b[2J\x1b]0;owned\x07", transcript)


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class TmuxLayoutTest(ProgramTest):
    def test_entry_describe_offers_each_kept_value_in_its_prompt(self):
        self.write("FILM.description.json", b'{"material": {"name": "PET", "batch": "B 7"}}')
        t = TmuxProgram("%s --describe FILM.DAT; sleep 30" % os.path.abspath(ENTRY), self.dir,
                        "tie_describe_%d" % os.getpid())
        self.addCleanup(t.close)
        t.wait_for("Material name [PET]")
        for answer in ("", "G1", "-"):
            t.send(answer, "Enter")
        rows = t.wait_for("Specimen form")
        expected = [
            "The description of FILM.DAT goes to FILM.description.json",
            "Enter keeps the value in brackets, - clears it",
            "Material name [PET]",
            "Material grade G1",
            "Material batch [B 7] -",
            "Specimen form",
        ]
        self.assertEqual(expected, [row.rstrip() for row in rows[:6]])
        for _ in range(11):
            t.send("Enter")
        rows = t.wait_for("FILM.description.json: 2 fields")
        self.assertIn("The existing description has been kept as FILM.description.BAK", rows)
        self.assertEqual({"material": {"name": "PET", "grade": "G1"}},
                         json.loads(self.read("FILM.description.json")))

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

    def test_entry_shows_the_accepted_answer_where_the_refused_one_stood(self):
        self.write("OVEN1.DAT", b"old\r\n")
        # The session outlives the program, so that its last screen can be read.
        t = TmuxProgram("%s; sleep 30" % os.path.abspath(ENTRY), self.dir,
                        "tie_entry_refused_%d" % os.getpid(), rows=24)
        self.addCleanup(t.close)
        t.wait_for("Enter the drive letter")
        for answer in ("c", "a,b", "", "OVEN1.DAT"):
            t.send(answer, "Enter")
        t.send("n")
        for answer in ("3", "3", "180", "abc", "3", "4", "3"):
            t.send(answer, "Enter")
        rows = t.wait_for("Enter time  1,  1")
        expected = [
            "Enter the drive letter for your data c",
            "Enter the directory name",
            "Enter the file name OVEN1.DAT",
            "The existing file has been kept as c:\\.\\OVEN1.BAK",
            "Is this a destructive test data set? Y/N",
            "Enter the number of test temperatures 3",
            "Enter the maximum number of specimens aged at any temperature 3",
            "Enter temperature  1 180",
            "Enter the number of specimens 3",
            "Enter the number of ageing times known 3",
            "Enter time  1,  1",
            "",
        ]
        self.assertEqual(expected, [row.rstrip() for row in rows[:len(expected)]])
        for answer in ("820", "950", "990", "200", "3", "3", "400", "430", "450",
                       "220", "3", "3", "190", "210", "230"):
            t.send(answer, "Enter", pause=0.05)
        rows = t.wait_for("3 temperatures")
        self.assertIn("c:\\.\\OVEN1.DAT: 3 temperatures, 9 times", [row.rstrip() for row in rows])
        self.assertEqual("The existing file has been kept as c:\\.\\OVEN1.BAK",
                         rows[[row.rstrip() for row in rows].index(
                             "c:\\.\\OVEN1.DAT: 3 temperatures, 9 times") + 1].rstrip())
        self.assertEqual(data_file(3, 3, 180, 3, 3, 820, 950, 990, 200, 3, 3, 400, 430, 450,
                                   220, 3, 3, 190, 210, 230), self.read("OVEN1.DAT"))

    def test_a_report_taller_than_the_terminal_scrolls_back_to_its_result_line(self):
        with open(os.path.join(TESTDATA, "eight_temperatures.dat"), "rb") as f:
            self.write("EIGHT.DAT", f.read())
        t = TmuxProgram(os.path.abspath(TIEVAL), self.dir, "tie_scroll_%d" % os.getpid(), rows=24)
        self.addCleanup(t.close)
        t.wait_for("Enter the drive letter")
        for answer in ("c", "", "EIGHT.DAT"):
            t.send(answer, "Enter")
        t.send("y")
        for first, count, f995 in (("4", "3", "7.70"), ("3", "3", "10.4"), ("5", "3", "6.2"),
                                   ("3", "4", "7.51"), ("6", "3", "7.51"), ("4", "3", "6.2"),
                                   ("2", "4", "7.51"), ("1", "5", "7.70")):
            for answer in (first, count, f995):
                t.send(answer, "Enter", pause=0.1)
            t.send("y", pause=0.1)
        keys_row = "Up/Down PgUp/PgDn Home/End: scroll, other keys go on"
        rows = t.wait_for("lines 6-28 of 28")
        self.assertIn(keys_row, rows[23])
        self.assertFalse(any("The result is" in row for row in rows))
        self.assertEqual("Temperature  334, F (nn,nd)   1.386 ( 3,   8)", rows[21].rstrip())
        t.send("Home")
        rows = t.wait_for("lines 1-23 of 28")
        self.assertEqual("The result is TIg = 139.4, HICg =  10.1", rows[0].rstrip())
        self.assertEqual("Lower 95% confidence limit of TI 139.1", rows[2].rstrip())
        t.send("Down")
        rows = t.wait_for("lines 2-24 of 28")
        self.assertEqual("", rows[0].rstrip())
        t.send("End")
        rows = t.wait_for("lines 6-28 of 28")
        t.send("Up")
        t.send("PageUp")
        rows = t.wait_for("lines 1-23 of 28")
        self.assertEqual("The result is TIg = 139.4, HICg =  10.1", rows[0].rstrip())
        # Any other key is the program's: Esc ends the report. The lines the
        # program writes under it keep it within reach.
        t.send("Escape")
        rows = t.wait_for("Press any key to finish")
        self.assertIn(keys_row, rows[23])
        t.send("Home")
        rows = t.wait_for("lines 1-23 of")
        self.assertEqual("The result is TIg = 139.4, HICg =  10.1", rows[0].rstrip())

    def test_ctrl_z_suspends_and_fg_comes_back_to_the_same_screen(self):
        self.write("REF.DAT", REFERENCE)
        t = TmuxProgram("env PS1='$ ' bash --norc --noprofile", self.dir,
                        "tie_suspend_%d" % os.getpid())
        self.addCleanup(t.close)
        t.send("stty -g > before.txt", "Enter")
        t.send(os.path.abspath(TIEVAL), "Enter")
        t.wait_for("Enter the drive letter")
        t.send("c", "Enter")
        t.send("", "Enter")
        t.wait_for("Enter the file name")
        t.send("C-z")
        t.wait_for("Stopped")
        t.send("stty -g > during.txt", "Enter")
        t.send("fg", "Enter")
        rows = t.wait_for("Enter the file name")
        self.assertEqual("Enter the drive letter for your data c", rows[0].rstrip())
        self.assertEqual("Enter the directory name", rows[1].rstrip())
        t.send("REF.DAT", "Enter")
        t.send("N")
        t.wait_for("longest mean time")
        t.send("Escape")
        t.wait_for("Press any key to finish")
        t.send("k")
        t.send("stty -g > after.txt", "Enter")
        deadline = time.time() + 10
        while not os.path.exists(self.path("after.txt")) and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(0.2)
        self.assertEqual(self.read("before.txt"), self.read("during.txt"))
        self.assertEqual(self.read("before.txt"), self.read("after.txt"))


if __name__ == "__main__":
    unittest.main()
