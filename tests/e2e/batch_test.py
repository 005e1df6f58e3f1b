"""The command-line ways in: entry --import from spreadsheet tables."""
import os
import subprocess
import unittest

from e2e.support import ENTRY, ProgramTest


class EntryImportTest(ProgramTest):
    def run_args(self, program, *args):
        result = subprocess.run([program, *args], stdin=subprocess.DEVNULL, cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        return result.returncode, result.stdout.decode(), result.stderr.decode()

    def test_spreadsheet_exports_give_the_file_the_dialogue_writes(self):
        typed = "c\n\nTYPED.DAT\nN\n2\n3\n180\n3\n3\n820.5\n950\n990\n200\n3\n2\n400\n450\n"
        status, _ = self.run_program(ENTRY, typed)
        self.assertEqual(0, status)
        exports = {
            "comma.csv": b'"temperature","hours"\n180,820.5\n180,950\n180,990\n200,400\n200,450\n200,\n',
            "semicolon.csv": b"\xef\xbb\xbftemperature;hours\r\n180;820,5\r\n\r\n180;950\r\n200;400\r\n"
                             b"200;\"450\"\r\n200;\r\n180;990\r\n;\r\n",
        }
        for name, table in exports.items():
            with self.subTest(name):
                self.write(name, table)
                status, out, err = self.run_args(ENTRY, "--import", name, name + ".DAT")
                self.assertEqual((0, "", ""), (status, out, err))
                self.assertEqual(self.read("TYPED.DAT"), self.read(name + ".DAT"))

    def test_destructive_table_with_its_end_point(self):
        typed = "c\n\nTYPED.DAT\nY\n1\n2\n2\n150\n2\n500\n2\n80\n78\n900\n1\n61\n50\n"
        self.assertEqual(0, self.run_program(ENTRY, typed)[0])
        self.write("film.csv", b"temperature;hours;property\n150;500;80\n150;500;78\n150;900;61\n")
        status, _, err = self.run_args(ENTRY, "--import=film.csv", "--kind=destructive",
                                       "--end-point=50", "FILM.DAT")
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(self.read("TYPED.DAT"), self.read("FILM.DAT"))

    def test_a_bad_cell_is_named_and_nothing_is_written(self):
        self.write("OLD.DAT", b"old\r\n")
        self.write("bad.csv", b"temperature;hours\n180;820,5\n\n180;8x0\n")
        status, out, err = self.run_args(ENTRY, "--import", "bad.csv", "OLD.DAT")
        self.assertEqual((1, ""), (status, out))
        self.assertEqual('bad.csv: row 4, column 2 (hours): "8x0" is not a number\n', err)
        self.assertEqual(b"old\r\n", self.read("OLD.DAT"))

    def test_bad_command_lines_exit_2(self):
        for args in (["--import", "a.csv"], ["OUT.DAT"], ["--kind=nd"], ["--import", "a.csv", "--kind=x", "O"],
                     ["--import", "a.csv", "--end-point=abc", "O"]):
            with self.subTest(args):
                status, out, err = self.run_args(ENTRY, *args)
                self.assertEqual((2, ""), (status, out))
                self.assertTrue(err.startswith("entry: "), err)
                self.assertFalse(os.path.exists(self.path("O")))


if __name__ == "__main__":
    unittest.main()
