"""Messages that quote input show its first 60 characters and "...": a key, a
cell, a number or an option of megabytes is never echoed whole."""
import json
import os
import shutil
import subprocess
import unittest

from e2e.support import ENTRY, EXAMPLES, RTE, TIEVAL, ProgramTest, crlf

RTE_DATA = os.path.join(os.path.dirname(__file__), "..", "..", "rte", "testdata", "REF.int")


def cut(text):
    return text[:60] + "..."


class QuotedInputTest(ProgramTest):
    def run_args(self, program, *args):
        result = subprocess.run([program, *args], stdin=subprocess.DEVNULL, cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        return result.returncode, result.stderr.decode("latin-1")

    def test_answers_files(self):
        self.copy_example("REF.DAT")
        key = "k" * (5 << 20)
        token = "t" * (5 << 20)
        cases = [
            ("a 5 MB unknown key", json.dumps({"kind": "non-destructive", key: 1}),
             'Bad answers file: unknown key "%s" in the answers' % cut(key)),
            ("a 5 MB key given twice", '{"kind": "non-destructive", "%s": 1, "%s": 2}' % (key, key),
             'Bad answers file: key "%s" given twice in the answers' % cut(key)),
            ("a 5 MB string cut by a control character", '{"kind": "' + token + '\x01"}',
             "Bad answers file: parse error at line 1, column %d: syntax error while parsing value"
             " - invalid string: control character U+0001 (SOH) must be escaped to \\u0001;"
             " last read: '\"%s'" % (len(token) + 11, cut(token)[:-4] + "...")),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                self.write("A.json", text.encode())
                self.assertEqual((1, "REF.DAT: %s in answers file\n" % message),
                                 self.run_args(TIEVAL, "--batch", "--answers=A.json", "REF.DAT"))

    def test_description_files(self):
        self.copy_example("REF.DAT")
        key = "k" * (5 << 20)
        self.write("REF.description.json", json.dumps({"material": {"name": "PET", key: "blue"}}).encode())
        self.assertEqual((1, 'REF.DAT: Bad description file: unknown key "%s" in "material" in result exports\n'
                          % cut(key)), self.run_args(TIEVAL, "--batch", "--kind=nd", "REF.DAT"))

    def test_imported_tables(self):
        cell = "x" * (1 << 20)  # 1 MB: the parser goes byte by byte, slowly under the sanitizers
        cases = [
            ("a 1 MB bad cell", "temperature,hours\n180," + cell + "\n",
             'row 2, column 2 (hours): "%s" is not a number' % cut(cell)),
            ("a 1 MB unknown column", "temperature,hours," + cell + "\n180,100\n",
             'row 1, column 3: unknown column "%s" (the columns are temperature, hours and, for a'
             " destructive test, property)" % cut(cell)),
        ]
        for name, table, message in cases:
            with self.subTest(name):
                self.write("t.csv", table.encode())
                self.assertEqual((1, "t.csv: %s\n" % message),
                                 self.run_args(ENTRY, "--import", "t.csv", "OUT.DAT"))
                self.assertFalse(os.path.exists(self.path("OUT.DAT")))

    def test_rte_data_files(self):
        with open(RTE_DATA, "rb") as f:
            lines = f.read().decode().split("\r\n")[:8]
        digits = "1" * 1000000
        cases = [
            ("not a number", 0, "x" * 1000000, "'%s' is not a number" % cut("x" * 1000000), 1),
            ("beyond the range", 0, "1" + "0" * 1000000, "%s is beyond the range of a number"
             % cut("1" + "0" * 1000000), 1),
            ("a negative variance", 1, "-0." + digits, "the variance %s is negative" % cut("-0." + digits), 2),
            ("a longest mean time not above 0", 7, "-0." + digits, "the longest mean time %s is not above 0"
             % cut("-0." + digits), 8),
            ("a count not whole", 4, "15." + digits, "the count %s is not a whole number" % cut("15." + digits), 5),
            ("a count too large", 4, digits[:6] + "." + "0" * 1000000, "the count %s is not 1 to 32767"
             % cut(digits[:6] + "." + "0" * 1000000), 5),
        ]
        for name, index, value, what, line in cases:
            with self.subTest(name):
                changed = list(lines)
                changed[index] = " " + value
                self.write("BAD.int", crlf(*changed))
                shutil.copy(RTE_DATA, self.path("REF.int"))
                self.assertEqual(
                    (1, "BAD.int: Bad RTE data: BAD.int line %d: %s in candidate data loading\n" % (line, what)),
                    self.run_args(RTE, "--batch", "--reference=REF.int", "--ate=180", "BAD.int"))

    def test_command_lines(self):
        value = "v" * 100000
        tieval_hint = "\nTry 'tieval --help'.\n"
        cases = [
            (TIEVAL, ["--kind=" + value], "tieval: unknown kind '%s' (nd, non-destructive, destructive)"
             % cut(value) + tieval_hint),
            (TIEVAL, ["--adapter=" + value], "tieval: unknown adapter '%s' (vga, ega, ega64, ega200,"
             " hercules, hercules-nodriver, text)\n" % cut(value)),
            (TIEVAL, ["--f995=" + value], "tieval: unknown --f995 '%s' (exact, or table to ask for it)"
             % cut(value) + tieval_hint),
            (TIEVAL, ["--" + value], "tieval: unknown option '%s'" % cut("--" + value) + tieval_hint),
            (ENTRY, ["--end-point=" + value], "entry: --end-point needs a number, not '%s'"
             % cut(value) + "\nTry 'entry --help'.\n"),
            (RTE, ["--ate=" + value], "rte: --ate= needs a number, not '%s'" % cut(value)
             + "\nTry 'rte --help'.\n"),
            (RTE, ["--" + value], "rte: unknown option '%s'" % cut("--" + value) + "\nTry 'rte --help'.\n"),
        ]
        for program, args, message in cases:
            with self.subTest(program=os.path.basename(program), option=args[0][:12]):
                self.assertEqual((2, message), self.run_args(program, *args))


if __name__ == "__main__":
    unittest.main()
