"""What tieval says about its answers files and the files its runs write:
where the answers came from and went, --no-answers, and the names it refuses
before anything is asked or computed."""
import json
import os
import subprocess

from e2e.support import PRINT_FIGURES, TIEVAL, WRAPPER, ProgramTest

DESTRUCT_SCRIPT = "Y\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\033\nk\n"
DESTRUCT_ANSWERS = {"kind": "destructive", "selections": [
    {"temperature": 180, "first": 3, "count": 4, "table_f995": 7.51},
    {"temperature": 200, "first": 3, "count": 4, "table_f995": 7.70},
    {"temperature": 220, "first": 3, "count": 4, "table_f995": 7.51}]}
INCOMPL_ANSWERS = {"kind": "non-destructive", "incomplete": [
    {"temperature": 180, "alpha": 0.1, "beta": 0.05, "mu": 0.8, "epsilon": 1.2}]}


class AnswersTest(ProgramTest):
    def run_full(self, script, *args):
        result = subprocess.run([*WRAPPER, TIEVAL, *args], input=script.encode(), cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        return result.returncode, result.stdout.decode("latin-1"), result.stderr.decode("latin-1")

    def test_answers_beside_the_data_file_are_named_and_can_be_turned_off(self):
        self.copy_example("DESTRUCT.DAT")
        self.write("DESTRUCT.answers.json", json.dumps(DESTRUCT_ANSWERS).encode())
        status, transcript, err = self.run_full("\033\nk\n", "DESTRUCT.DAT")
        self.assertEqual((0, "Answers from DESTRUCT.answers.json\n"), (status, err))
        self.assertIn("Answers from DESTRUCT.answers.json\n", transcript)
        self.assertLess(transcript.index("Answers from"), transcript.index("The result is"))
        self.assertNotIn("Is this a destructive test data set?", transcript)
        status, transcript, err = self.run_full(DESTRUCT_SCRIPT, "--no-answers", "DESTRUCT.DAT")
        self.assertEqual((0, ""), (status, err))
        self.assertNotIn("Answers from", transcript)
        self.assertIn("Is this a destructive test data set? Y/N", transcript)
        status, _, err = self.run_full("", "--batch", "--no-answers", "DESTRUCT.DAT")
        self.assertEqual((1, "DESTRUCT.DAT: The kind of test is not known: give --kind=nd or"
                             " --kind=destructive, or an answers file\n"), (status, err))
        status, _, err = self.run_full("", "--no-answers", "--answers=a.json", "DESTRUCT.DAT")
        self.assertEqual(2, status)
        self.assertEqual("tieval: --answers=FILE and --no-answers contradict each other\n"
                         "Try 'tieval --help'.\n", err)

    def test_the_command_line_wins_over_the_answers(self):
        self.copy_example("DESTRUCT.DAT")
        self.write("DESTRUCT.answers.json", json.dumps(DESTRUCT_ANSWERS).encode())
        status, transcript, _ = self.run_full("\033\nk\n", "--f995=exact", "DESTRUCT.DAT")
        self.assertEqual(0, status)
        self.assertIn("Answers from DESTRUCT.answers.json\n", transcript)
        self.assertIn("Enter the Table value of F995,  2,  16     7.5138", transcript)
        self.assertNotIn("7.51\n", transcript)

    def test_save_answers_says_where_and_keeps_the_file_it_replaces(self):
        self.copy_example("DESTRUCT.DAT")
        self.write("DESTRUCT.answers.json", b"{}")
        status, _, err = self.run_full(DESTRUCT_SCRIPT, "--no-answers", "--save-answers", "DESTRUCT.DAT")
        self.assertEqual((0, "Answers saved to DESTRUCT.answers.json\n"
                             "The existing file has been kept as DESTRUCT.answers.BAK\n"), (status, err))
        self.assertEqual(DESTRUCT_ANSWERS, json.loads(self.read("DESTRUCT.answers.json")))
        self.assertEqual(b"{}", self.read("DESTRUCT.answers.BAK"))

    def test_save_answers_onto_a_file_of_the_run_is_refused_before_the_first_question(self):
        self.copy_example("INCOMPL.DAT")
        data = self.read("INCOMPL.DAT")
        cases = [
            ("INCOMPL.DAT", "Bad file name: the answers would be written over the test data file"
                            " in answers file output"),
            ("incompl.rep", "Bad file name: the answers would be written over the report in answers file output"),
            ("INCOMPL.int", "Bad file name: the answers would be written over the RTE data file"
                            " in answers file output"),
            ("INCOMPL.json", "Bad file name: the answers would be written over the data export"
                             " in answers file output"),
            ("/nonexistent/a.json", "Path not found in answers file output"),
        ]
        for target, message in cases:
            with self.subTest(target):
                status, transcript, _ = self.run_full("k\n", "--save-answers=" + target, "INCOMPL.DAT")
                self.assertEqual(1, status)
                self.assertIn(message + "\n", transcript)
                self.assertNotIn("Is this a destructive test data set?", transcript)
                self.assertEqual(data, self.read("INCOMPL.DAT"))
                self.assertEqual(["INCOMPL.DAT"], os.listdir(self.dir))

    def test_an_answers_file_named_as_an_output_is_refused(self):
        self.copy_example("INCOMPL.DAT")
        self.write("INCOMPL.json", json.dumps(INCOMPL_ANSWERS).encode())
        status, out, err = self.run_full("", "--batch", "--answers=INCOMPL.json", "INCOMPL.DAT")
        self.assertEqual((1, "", "INCOMPL.DAT: Bad file name: the data export would be written over the"
                                 " answers file in answers file\n"), (status, out, err))
        self.assertEqual(json.dumps(INCOMPL_ANSWERS).encode(), self.read("INCOMPL.json"))
        status, _, err = self.run_full("", "--batch", "--no-export", "--answers=INCOMPL.json", "INCOMPL.DAT")
        self.assertEqual((0, ""), (status, err))

    def test_a_file_whose_outputs_are_an_earlier_files_is_refused(self):
        self.copy_example("REF.DAT")
        self.copy_example("OVEN1.DAT")
        os.rename(self.path("OVEN1.DAT"), self.path("ref.dat"))
        for later, message in (("ref.dat", "ref.dat: Bad file name: the report would be written over the report"
                                           " of REF.DAT\n"),
                               ("REF.TXT", "REF.TXT: Bad file name: the report would be written over the report"
                                           " of REF.DAT\n")):
            with self.subTest(later):
                for name in os.listdir(self.dir):
                    if name not in ("REF.DAT", "ref.dat"):
                        os.remove(self.path(name))
                status, out, err = self.run_full("", "--batch", "--kind=nd", "REF.DAT", later)
                self.assertEqual((1, message), (status, err))
                self.assertTrue(out.startswith("==> REF.DAT <==\nThe result is TI (HIC): 189.4"), out)
                self.assertIn("TI (HIC): 189.4", self.read("REF.rep").decode("latin-1"))
                self.assertFalse(os.path.exists(self.path("ref.rep")))

    def test_a_data_file_name_that_is_not_utf8_gets_every_output(self):
        name = b"R\xe9F.DAT"
        self.copy_example("REF.DAT")
        os.rename(self.path("REF.DAT"), os.path.join(self.dir.encode(), name))
        result = subprocess.run([*WRAPPER, TIEVAL, "--batch", "--kind=nd", name], cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        self.assertEqual((0, b""), (result.returncode, result.stderr))
        written = sorted(os.listdir(self.dir.encode()))
        suffixes = [b".int", b".json", b".png", b".rep"]
        if PRINT_FIGURES:
            suffixes += [b"-graph.pdf", b"-graph.svg", b".pdf"]
        for suffix in suffixes:
            self.assertIn(b"R\xe9F" + suffix, written)
