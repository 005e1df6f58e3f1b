"""rte scripted through standard input and run in batch: the worked example,
the files beside the candidate, failures and the command line."""
import json
import re
import os
import shutil
import subprocess
import sys
import unittest

from e2e.support import EXAMPLES, PRINT_FIGURES, RTE, TIEVAL, WRAPPER, ProgramTest, crlf

# The results computed apart from the program, from the formulas of rte(1).
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "rte", "testdata"))
import independent  # noqa: E402


WORKED_REPORT = crlf("Reference material: c:\\.\\REF.int",
                     "Candidate material: c:\\.\\OVEN1.int",
                     "ATE of the reference material 180.0",
                     "",
                     "Correlation time (h)   37146.39",
                     "RTE 164.757",
                     "Lower 95% confidence limit of RTE 161.790",
                     "Student's t (DF)   1.695519 (  31)",
                     "HIC at the correlation time: reference  10.543, candidate  11.412",
                     "Extrapolation factors: reference  3.716, candidate  2.525",
                     "")


# The dialogue answers that give each example's RTE data file.
ANALYSES = {
    "REF": "c\n\nREF.DAT\nN\n\x1b\nk\n",
    "OVEN1": "c\n\nOVEN1.DAT\nN\n\x1b\nk\n",
    "INCOMPL": "c\n\nINCOMPL.DAT\nN\n0.1\n0.05\n0.8\n1.2\n\x1b\nk\n",
    "DESTRUCT": "c\n\nDESTRUCT.DAT\nY\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\x1b\nk\n",
}


class RtePairsTest(ProgramTest):
    """Every pair of the examples' analyses, at a few ATEs, against the
    independent computation: each number to the digits the report shows."""

    def test_pairs_of_examples_match_the_independent_computation(self):
        for name, script in ANALYSES.items():
            self.copy_example(name + ".DAT")
            status, transcript = self.run_program(TIEVAL, script)
            self.assertEqual(0, status, transcript[-500:])
        pairs = [("REF", "OVEN1", 180), ("OVEN1", "REF", 170), ("REF", "INCOMPL", 175),
                 ("OVEN1", "DESTRUCT", 155), ("DESTRUCT", "INCOMPL", 140), ("INCOMPL", "REF", 190)]
        for reference, candidate, ate in pairs:
            with self.subTest(reference=reference, candidate=candidate, ate=ate):
                status, out = self.run_program(RTE, "", "--batch", "--reference=%s.int" % reference,
                                               "--ate=%g" % ate, "%s.int" % candidate)
                self.assertEqual(0, status, out)
                r = independent.rte(independent.read_rte(self.path(reference + ".int")),
                                    independent.read_rte(self.path(candidate + ".int")), ate)
                lines = out.split("\n")
                self.assertEqual("Correlation time (h) %10.2f" % r["tc"], lines[4])
                self.assertEqual("RTE %7.3f" % r["RTE"], lines[5])
                self.assertEqual("Lower 95%% confidence limit of RTE %7.3f" % r["RTE_L"], lines[6])
                self.assertEqual("Student's t (DF) %10.6f (%4d)" % (r["t"], r["df"]), lines[7])
                self.assertEqual("HIC at the correlation time: reference %7.3f, candidate %7.3f"
                                 % (r["HIC_R"], r["HIC_C"]), lines[8])
                self.assertEqual("Extrapolation factors: reference %6.3f, candidate %6.3f"
                                 % (r["factor_R"], r["factor_C"]), lines[9])
                warnings = [line for line in lines if "extrapolated more than 4" in line]
                self.assertEqual((r["factor_R"] > 4) + (r["factor_C"] > 4), len(warnings))


class RteStreamTest(ProgramTest):
    def setUp(self):
        super().setUp()
        # The RTE data files of the two examples, as tieval writes them.
        for name in ("REF", "OVEN1"):
            self.copy_example(name + ".DAT")
            status, transcript = self.run_program(TIEVAL, "c\n\n%s.DAT\nN\n\x1b\nk\n" % name)
            self.assertEqual(0, status, transcript)

    def test_worked_example_through_the_dialogue(self):
        status, transcript = self.run_program(RTE, "c\n\nREF\nc\n\nOVEN1\n180\ng\n\x1b\nk\n")
        self.assertEqual(0, status, transcript)
        self.assertTrue(transcript.startswith(
            "RTE data file of the reference material\n"
            "Enter the drive letter for your data c\n"
            "Enter the directory name \n"
            "Enter the file name REF\n"
            "RTE data file of the candidate material\n"
            "Enter the drive letter for your data c\n"
            "Enter the directory name \n"
            "Enter the file name OVEN1\n"
            "Enter the ATE of the reference material 180\n"), transcript)
        self.assertIn(WORKED_REPORT.decode().replace("\r\n", "\n"), transcript)
        self.assertEqual(WORKED_REPORT, self.read("OVEN1-vs-REF.rte"))
        self.assertIn("Press ESC to finish", transcript)
        self.assertTrue(self.read("OVEN1-vs-REF-rte.png").startswith(b"\x89PNG\r\n\x1a\n"))
        self.assertTrue(transcript.endswith("The results have been saved in:\n"
                                            "c:\\.\\OVEN1-vs-REF.rte\nPress any key to finish\n"),
                        transcript[-300:])

    def test_json_export_holds_the_numbers_of_the_files(self):
        status, _ = self.run_program(RTE, "c\n\nREF.int\nc\n\nOVEN1.int\n180\n\x1b\nk\n")
        self.assertEqual(0, status)
        data = json.loads(self.read("OVEN1-vs-REF-rte.json"))
        self.assertEqual("rte", data["program"]["name"])
        self.assertEqual(180, data["ate"])
        rte_file = self.read("OVEN1.int").decode().split()
        self.assertEqual(float(rte_file[5]), data["candidate"]["rteData"]["slope"])
        self.assertEqual(int(rte_file[4]), data["candidate"]["rteData"]["count"])
        self.assertEqual("164.757", "%.3f" % data["rte"]["value"])
        self.assertEqual("161.790", "%.3f" % data["rte"]["lowerLimit"])
        self.assertEqual("37146.39", "%.2f" % data["correlation"]["time"])
        self.assertEqual(31, data["rte"]["degreesOfFreedom"])

    def test_digests_equal_sha256sum(self):
        status, _ = self.run_program(RTE, "", "--batch", "--reference=REF.int", "--ate=180", "OVEN1.int")
        self.assertEqual(0, status)
        data = json.loads(self.read("OVEN1-vs-REF-rte.json"))
        for material, name in (("reference", "REF.int"), ("candidate", "OVEN1.int")):
            summed = subprocess.run(["sha256sum", self.path(name)], stdout=subprocess.PIPE, check=True)
            self.assertEqual(summed.stdout.decode().split()[0], data[material]["sha256"])

    def test_two_references_for_one_candidate_leave_two_sets_of_outputs(self):
        shutil.copy(self.path("REF.int"), self.path("REF2.int"))
        for reference in ("REF.int", "REF2.int"):
            status, _ = self.run_program(RTE, "", "--batch", "--reference=" + reference, "--ate=180",
                                         "OVEN1.int")
            self.assertEqual(0, status)
        for stem in ("OVEN1-vs-REF", "OVEN1-vs-REF2"):
            for suffix in (".rte", "-rte.json"):
                self.assertTrue(os.path.exists(self.path(stem + suffix)), stem + suffix)
        self.assertIn("REF2.int", json.loads(self.read("OVEN1-vs-REF2-rte.json"))["reference"]["file"])

    @unittest.skipUnless(shutil.which("pdftotext"), "pdftotext (poppler-utils) is not installed")
    @unittest.skipUnless(PRINT_FIGURES, "built without the print figures")
    def test_pdf_report_holds_every_number_of_the_report(self):
        with open(self.path("OVEN1.description.json"), "w", encoding="utf-8") as f:
            f.write('{"material": {"name": "Polyester film", "grade": "PET-2"}, "laboratory": "Lab 3"}')
        status, _ = self.run_program(RTE, "", "--batch", "--reference=REF.int", "--ate=180", "OVEN1.int")
        self.assertEqual(0, status)
        pages = subprocess.run(["pdfinfo", self.path("OVEN1-vs-REF.pdf")], stdout=subprocess.PIPE,
                               check=True).stdout.decode()
        self.assertRegex(pages, r"Pages: +1\n")
        text = subprocess.run(["pdftotext", "-raw", self.path("OVEN1-vs-REF.pdf"), "-"], stdout=subprocess.PIPE,
                              check=True).stdout.decode()
        report = self.read("OVEN1-vs-REF.rte").decode()
        numbers = re.findall(r"-?[0-9]+(?:\.[0-9]+)?(?:D[+-][0-9]+)?", report)
        self.assertTrue(numbers)
        for number in numbers:
            self.assertIn(number, text)
        for words in ("Polyester film PET-2", "Lab 3", "REF.int", "Checked by", "Signature",
                      "Relative thermal endurance of Polyester film PET-2 against REF.int"):
            self.assertIn(words, text)
        summed = subprocess.run(["sha256sum", self.path("OVEN1.int")], stdout=subprocess.PIPE, check=True)
        self.assertIn(summed.stdout.decode().split()[0], text)

    @unittest.skipUnless(shutil.which("pdftotext"), "pdftotext (poppler-utils) is not installed")
    @unittest.skipUnless(PRINT_FIGURES, "built without the print figures")
    def test_print_figures_beside_the_candidate(self):
        status, out = self.run_program(RTE, "", "--batch", "--reference=REF.int", "--ate=180",
                                       "OVEN1.int")
        self.assertEqual(0, status, out)
        self.assertIn(b"<svg", self.read("OVEN1-vs-REF-rte.svg"))
        text = subprocess.run(["pdftotext", self.path("OVEN1-vs-REF-rte.pdf"), "-"], stdout=subprocess.PIPE,
                              check=True).stdout.decode()
        for line in ("Relative thermal endurance of OVEN1.int against REF.int", "ATE 180.0 \u00b0C",
                     "RTE 164.8 \u00b0C", "lower 95 % limit 161.8 \u00b0C",
                     "Time to end point (h)"):
            self.assertIn(line, text)

    def test_no_export_writes_the_report_and_the_picture_only(self):
        status, out = self.run_program(RTE, "", "--batch", "--no-export", "--reference=REF.int",
                                       "--ate=180", "OVEN1.int")
        self.assertEqual(0, status, out)
        for name in ("OVEN1-vs-REF.rte", "OVEN1-vs-REF-rte.png"):
            self.assertTrue(os.path.exists(self.path(name)), name)
        for name in ("OVEN1-vs-REF-rte.json", "OVEN1-vs-REF-rte.svg", "OVEN1-vs-REF-rte.pdf"):
            self.assertFalse(os.path.exists(self.path(name)), name)

    def test_batch_prints_the_report_and_writes_the_files(self):
        status, out = self.run_program(RTE, "", "--batch", "--reference=REF.int", "--ate=180",
                                       "OVEN1.int")
        self.assertEqual(0, status, out)
        self.assertEqual(WORKED_REPORT.decode().replace("\r\n", "\n")
                         .replace("c:\\.\\", ""), out)
        figures = ("OVEN1-vs-REF-rte.svg", "OVEN1-vs-REF-rte.pdf") if PRINT_FIGURES else ()
        for name in ("OVEN1-vs-REF.rte", "OVEN1-vs-REF-rte.json", "OVEN1-vs-REF-rte.png") + figures:
            self.assertTrue(os.path.exists(self.path(name)), name)

    def test_batch_with_several_candidates_goes_on_after_a_failure(self):
        self.write("REF2.int", self.read("REF.int"))
        result = self.run_full(["--batch", "--reference=REF.int", "--ate=180", "OVEN1.int",
                                "NONE.int", "REF2.int"])
        self.assertEqual(1, result.returncode)
        out = result.stdout.decode()
        self.assertTrue(out.startswith("==> OVEN1.int <==\nReference material: REF.int\n"), out)
        self.assertIn("\nRTE 164.757\n", out)
        self.assertIn("\n\n==> REF2.int <==\nReference material: REF.int\n"
                      "Candidate material: REF2.int\n", out)
        self.assertIn("\nRTE 180.000\n", out)  # the reference against itself
        self.assertNotIn("NONE", out)
        self.assertEqual("NONE.int: File not found in candidate data loading\n", result.stderr.decode())
        self.assertTrue(os.path.exists(self.path("REF2-vs-REF.rte")))

    def test_several_candidates_in_the_dialogue_ask_once_for_the_reference(self):
        self.write("REF2.int", self.read("REF.int"))
        status, transcript = self.run_program(RTE, "c\n\nREF\n180\n\x1b\nk\n\x1b\nk\n",
                                              "OVEN1.int", "REF2.int")
        self.assertEqual(0, status, transcript)
        self.assertEqual(1, transcript.count("Enter the file name"))
        self.assertEqual(1, transcript.count("Enter the ATE of the reference material"))
        self.assertEqual(2, transcript.count("The results have been saved in:"))
        self.assertIn("RTE 164.757\n", transcript)
        self.assertIn("RTE 180.000\n", transcript)

    def test_batch_failures_name_the_file_on_standard_error(self):
        self.write("BAD.int", crlf(" .002 ", " 5D-09 ", " 8 ", " .02 ", " 15.5 ", " 13000 ", "-20 ",
                                   " 9000 "))
        cases = [
            (["--reference=NONE.int", "OVEN1.int"], "NONE.int: File not found in reference data loading\n"),
            (["--reference=REF.int", "BAD.int"],
             "BAD.int: Bad RTE data: BAD.int line 5: the count 15.5 is not a whole number"
             " in candidate data loading\n"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments):
                result = self.run_full(["--batch", "--ate=180", *arguments])
                self.assertEqual(1, result.returncode)
                self.assertEqual(b"", result.stdout)
                self.assertEqual(message, result.stderr.decode())

    def test_failure_form_in_the_dialogue(self):
        self.write("SHORT.int", crlf(" .002 ", " 5D-09 ", " 8 "))
        status, transcript = self.run_program(RTE, "c\n\nREF\nc\n\nSHORT\nk\n")
        self.assertEqual(1, status)
        self.assertTrue(transcript.endswith(
            "Bad RTE data: c:\\.\\SHORT.int line 4: missing, the file holds 3 numbers, not 8"
            " in candidate data loading\nHit any key to return to system\n"), transcript)

    def test_a_full_standard_output_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([*WRAPPER, RTE, "--batch", "--reference=REF.int", "--ate=180",
                                     "OVEN1.int"], cwd=self.dir, stdout=full, stderr=subprocess.PIPE, timeout=20)
        self.assertEqual(1, result.returncode)
        self.assertIn("Standard output could not be written", result.stderr.decode())

    def test_bad_command_lines_give_status_2(self):
        for arguments in (["--batch", "OVEN1.int"], ["--ate=hot"], ["--colour"], ["--kind=nd"],
                          ["--batch", "--reference=REF.int", "--ate=180"]):
            with self.subTest(arguments):
                result = self.run_full(arguments)
                self.assertEqual(2, result.returncode)
                self.assertIn("Try 'rte --help'.", result.stderr.decode())

    def test_end_of_input_never_hangs(self):
        for script in ("", "c\n", "c\n\nREF\n", "c\n\nREF\nc\n\nOVEN1\n"):
            with self.subTest(script=script):
                status, _ = self.run_program(RTE, script)
                self.assertEqual(1, status)
        status, _ = self.run_program(RTE, "c\n\nREF\nc\n\nOVEN1\n180\n")
        self.assertEqual(0, status)  # the end of input is Esc at a key wait

    def run_full(self, arguments):
        return subprocess.run([*WRAPPER, RTE, *arguments], input=b"", cwd=self.dir, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=20)


if __name__ == "__main__":
    unittest.main()
