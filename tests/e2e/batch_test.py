"""The command-line ways in: entry --import from spreadsheet tables, tieval
FILE..., answers files, --batch, --save-answers and --f995=exact."""
import json
import os
import shutil
import subprocess
import unittest

from e2e.support import ENTRY, TIEVAL, WRAPPER, ProgramTest, data_file


class CommandLineTest(ProgramTest):
    def run_args(self, program, *args):
        result = subprocess.run([*WRAPPER, program, *args], stdin=subprocess.DEVNULL, cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        return result.returncode, result.stdout.decode(), result.stderr.decode()

    def outputs(self):
        """The files tieval wrote, by name."""
        return sorted(n for n in os.listdir(self.dir) if n.endswith((".rep", ".int", ".png")))


class EntryImportTest(CommandLineTest):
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
        # Over an existing file, which is kept as the dialogue keeps it.
        status, out, err = self.run_args(ENTRY, "--import=film.csv", "--end-point=50", "FILM.DAT")
        self.assertEqual((0, "The existing file has been kept as FILM.BAK\n", ""), (status, out, err))
        self.assertEqual(self.read("TYPED.DAT"), self.read("FILM.BAK"))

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


DESTRUCT_DIALOGUE = "c\n\nDESTRUCT.DAT\nY\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\033\nk\n"
DESTRUCT_ANSWERS = {"kind": "destructive", "selections": [
    {"temperature": 180, "first": 3, "count": 4, "table_f995": 7.51},
    {"temperature": 200, "first": 3, "count": 4, "table_f995": 7.70},
    {"temperature": 220, "first": 3, "count": 4, "table_f995": 7.51}]}


class TievalBatchTest(CommandLineTest):
    def dialogue_outputs(self, name, script):
        """The report and RTE data file the dialogue writes for `script`."""
        os.mkdir(self.path("dialogue"))
        shutil.copy(self.path(name), self.path("dialogue"))
        subprocess.run([*WRAPPER, TIEVAL], input=script.encode(), cwd=self.path("dialogue"),
                       stdout=subprocess.DEVNULL, timeout=20, check=True)
        stem = os.path.splitext(name)[0]
        return [self.read(os.path.join("dialogue", stem + ext)) for ext in (".rep", ".int")]

    def test_batch_writes_the_dialogues_files_and_prints_the_report(self):
        self.copy_example("REF.DAT")
        want = self.dialogue_outputs("REF.DAT", "c\n\nREF.DAT\nN\n\033\nk\n")
        status, out, err = self.run_args(TIEVAL, "--batch", "--kind=nd", "REF.DAT")
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(want, [self.read("REF.rep"), self.read("REF.int")])
        self.assertEqual(want[0].decode().replace("\r\n", "\n"), out)
        self.assertEqual(["REF.int", "REF.png", "REF.rep"], self.outputs())
        self.assertNotIn("\033", out)

    def test_answers_file_beside_the_data_file_answers_the_selections(self):
        self.copy_example("DESTRUCT.DAT")
        want = self.dialogue_outputs("DESTRUCT.DAT", DESTRUCT_DIALOGUE)
        self.write("DESTRUCT.answers.json", json.dumps(DESTRUCT_ANSWERS).encode())
        status, out, err = self.run_args(TIEVAL, "--batch", "DESTRUCT.DAT")
        self.assertEqual((0, "Answers from DESTRUCT.answers.json\n"), (status, err))
        self.assertEqual(want, [self.read("DESTRUCT.rep"), self.read("DESTRUCT.int")])
        self.assertIn("Temperature  200, F (nn,nd)   0.964 ( 2,  15)\n", out)

    def test_answer_mistakes_fail_before_anything_is_written_naming_the_temperature(self):
        self.copy_example("DESTRUCT.DAT")
        swapped = json.loads(json.dumps(DESTRUCT_ANSWERS))
        swapped["selections"][1]["temperature"] = 220
        missing = json.loads(json.dumps(DESTRUCT_ANSWERS))
        del missing["selections"][2]
        too_far = json.loads(json.dumps(DESTRUCT_ANSWERS))
        too_far["selections"][0]["first"] = 4
        cases = [
            (swapped, "DESTRUCT.DAT: The selection for temperature 220 stands where temperature 200 comes"
                      " in answers file\n"),
            (missing, "DESTRUCT.DAT: No selection for temperature 220 (first, count, table_f995)"
                      " in answers file\n"),
            (too_far, "DESTRUCT.DAT: The selection for temperature 180 (groups 4 to 7) does not fit:"
                      " choose 3 or more groups from 1 to 6 in answers file\n"),
            ({"kind": "non-destructive"}, "DESTRUCT.DAT: The answers are for a non-destructive test,"
                                          " not a destructive one in answers file\n"),
        ]
        for answers, message in cases:
            with self.subTest(message):
                self.write("a.json", json.dumps(answers).encode())
                status, out, err = self.run_args(TIEVAL, "--batch", "--kind=destructive", "--answers=a.json",
                                                 "DESTRUCT.DAT")
                self.assertEqual((1, "", message), (status, out, err))
                self.assertEqual([], self.outputs())

    def test_a_temperature_without_a_choice_fails_as_in_the_dialogue(self):
        # 180 °C has three ageing times, 200 °C only two.
        self.write("TWO.DAT", data_file(2, 3, 2, 180, 3, 100, 2, 90, 91, 200, 2, 80, 81, 400, 2, 60, 61,
                                        200, 2, 100, 2, 85, 86, 300, 2, 70, 71, 30))
        status, transcript = self.run_program(TIEVAL, "c\n\nTWO.DAT\nY\n1\n3\n10\nY\nk\n")
        message = "Fewer than 3 ageing times to choose from at temperature 2 in destructive reduction"
        self.assertEqual(1, status)
        self.assertIn(message + "\n", transcript)
        self.write("TWO.answers.json", json.dumps({"kind": "destructive", "selections": [
            {"temperature": 180, "first": 1, "count": 3, "table_f995": 10}]}).encode())
        status, out, err = self.run_args(TIEVAL, "--batch", "TWO.DAT")
        self.assertEqual((1, "", "Answers from TWO.answers.json\nTWO.DAT: " + message + "\n"), (status, out, err))

    def test_every_file_in_turn_each_failure_on_standard_error(self):
        self.copy_example("REF.DAT")
        self.copy_example("OVEN1.DAT")
        status, out, err = self.run_args(TIEVAL, "--batch", "--kind=nd", "REF.DAT", "MISSING.DAT", "OVEN1.DAT")
        self.assertEqual(1, status)
        self.assertEqual("MISSING.DAT: File not found in test data loading\n", err)
        self.assertTrue(out.startswith("==> REF.DAT <==\nThe result is TI (HIC): 189.4 ( 11.0)\n"), out)
        self.assertIn("\n\n==> OVEN1.DAT <==\nThe result is TI (HIC): 174.9 ( 12.0)\n", out)
        self.assertEqual(["OVEN1.int", "OVEN1.png", "OVEN1.rep", "REF.int", "REF.png", "REF.rep"], self.outputs())

    def test_batch_without_the_kind_or_the_coefficients_fails(self):
        self.copy_example("REF.DAT")
        self.copy_example("INCOMPL.DAT")
        status, _, err = self.run_args(TIEVAL, "--batch", "REF.DAT")
        self.assertEqual((1, "REF.DAT: The kind of test is not known: give --kind=nd or --kind=destructive,"
                             " or an answers file\n"), (status, err))
        status, _, err = self.run_args(TIEVAL, "--batch", "--kind=nd", "INCOMPL.DAT")
        self.assertEqual((1, "INCOMPL.DAT: No answer for the incomplete group at temperature 180"
                             " (alpha, beta, mu, epsilon) in answers file\n"), (status, err))
        self.assertEqual([], self.outputs())

    def test_incomplete_groups_from_the_answers(self):
        self.copy_example("INCOMPL.DAT")
        typed = "c\n\nINCOMPL.DAT\nN\n0.1\n0.05\n0.8\n1.2\n\033\nk\n"
        want = self.dialogue_outputs("INCOMPL.DAT", typed)
        answers = {"kind": "non-destructive", "incomplete": [
            {"temperature": 180, "alpha": 0.1, "beta": 0.05, "mu": 0.8, "epsilon": 1.2}]}
        self.write("INCOMPL.answers.json", json.dumps(answers).encode())
        status, out, err = self.run_args(TIEVAL, "--batch", "INCOMPL.DAT")
        self.assertEqual((0, "Answers from INCOMPL.answers.json\n"), (status, err))
        self.assertEqual(want, [self.read("INCOMPL.rep"), self.read("INCOMPL.int")])
        self.assertTrue(out.startswith("The result is TI (HIC): 174.3"), out)
        # In a dialogue the answers are shown as if typed, and nothing is asked.
        status, transcript = self.run_program(TIEVAL, "\033\nk\n", "INCOMPL.DAT")
        self.assertEqual(0, status)
        self.assertIn("For the values   6 and   4 of m and n:\nEnter the value of alpha 0.1\n"
                      "Enter the value of beta  0.05\nEnter the value of mu    0.8\n"
                      "Enter the value of epsilon 1.2\n", transcript)
        self.assertEqual(want, [self.read("INCOMPL.rep"), self.read("INCOMPL.int")])
        # --answers in the dialogue that asks for the file's name.
        os.rename(self.path("INCOMPL.answers.json"), self.path("mine.json"))
        status, transcript = self.run_program(TIEVAL, "c\n\nINCOMPL.DAT\n\033\nk\n", "--answers=mine.json")
        self.assertEqual(0, status)
        self.assertIn("Enter the value of epsilon 1.2\n", transcript)
        self.assertNotIn("Is this a destructive test data set?", transcript)
        self.assertEqual(want, [self.read("INCOMPL.rep"), self.read("INCOMPL.int")])
        os.rename(self.path("mine.json"), self.path("INCOMPL.answers.json"))
        # A misplaced answer names both temperatures.
        answers["incomplete"][0]["temperature"] = 200
        self.write("INCOMPL.answers.json", json.dumps(answers).encode())
        os.remove(self.path("INCOMPL.rep"))
        status, out, err = self.run_args(TIEVAL, "--batch", "INCOMPL.DAT")
        self.assertEqual((1, "", "INCOMPL.DAT: The answer for temperature 200 stands where the incomplete group"
                                 " at temperature 180 comes in answers file\n"), (status, out, err))
        self.assertFalse(os.path.exists(self.path("INCOMPL.rep")))

    def test_bad_answers_file_is_named(self):
        self.copy_example("REF.DAT")
        self.write("REF.answers.json", b'{"kind": "non-destructive", "incomplete": [{"temperature": 200}]}')
        status, _, err = self.run_args(TIEVAL, "--batch", "REF.DAT")
        self.assertEqual((1, 'REF.DAT: Bad answers file: entry 1 of "incomplete" has no "alpha"'
                             " in answers file\n"), (status, err))
        status, _, err = self.run_args(TIEVAL, "--batch", "--answers=none.json", "REF.DAT")
        self.assertEqual((1, "REF.DAT: File not found in answers file\n"), (status, err))

    def test_dialogue_with_a_file_asks_no_name_and_saves_the_answers(self):
        self.copy_example("DESTRUCT.DAT")
        want = self.dialogue_outputs("DESTRUCT.DAT", DESTRUCT_DIALOGUE)
        script = DESTRUCT_DIALOGUE.split("DESTRUCT.DAT\n", 1)[1]
        status, transcript = self.run_program(TIEVAL, script, "--save-answers", "DESTRUCT.DAT")
        self.assertEqual(0, status)
        self.assertNotIn("Enter the drive letter", transcript)
        self.assertIn("Is this a destructive test data set? Y/N", transcript)
        self.assertEqual(want, [self.read("DESTRUCT.rep"), self.read("DESTRUCT.int")])
        self.assertEqual(DESTRUCT_ANSWERS, json.loads(self.read("DESTRUCT.answers.json")))
        # The saved answers reproduce the analysis.
        os.remove(self.path("DESTRUCT.rep"))
        status, _, err = self.run_args(TIEVAL, "--batch", "DESTRUCT.DAT")
        self.assertEqual((0, "Answers from DESTRUCT.answers.json\n"), (status, err))
        self.assertEqual(want[0], self.read("DESTRUCT.rep"))

    def test_exact_table_value_is_filled_in_and_can_be_refused(self):
        self.copy_example("DESTRUCT.DAT")
        script = "c\n\nDESTRUCT.DAT\nY\n3\n4\nN\n3\n4\nY\n3\n4\nY\n3\n4\nY\n\033\nk\n"
        status, transcript = self.run_program(TIEVAL, script, "--f995=exact", "--save-answers")
        self.assertEqual(0, status)
        # 180 °C twice (refused once), 220 °C once.
        self.assertEqual(3, transcript.count("Enter the Table value of F995,  2,  16     7.5138"))
        self.assertEqual(1, transcript.count("Enter the Table value of F995,  2,  15     7.70075"))
        saved = json.loads(self.read("DESTRUCT.answers.json"))
        self.assertEqual(["exact"] * 3, [s["table_f995"] for s in saved["selections"]])

    def test_bad_command_lines_exit_2(self):
        for args in (["--batch"], ["--f995=maybe", "X.DAT"], ["--kind=both", "X.DAT"],
                     ["--answers=a.json", "X.DAT", "Y.DAT"], ["--batch", "--save-answers", "X.DAT"]):
            with self.subTest(args):
                status, out, err = self.run_args(TIEVAL, *args)
                self.assertEqual((2, ""), (status, out))
                self.assertTrue(err.startswith("tieval: "), err)
                self.assertEqual([], self.outputs())


if __name__ == "__main__":
    unittest.main()
