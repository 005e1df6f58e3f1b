"""The exports of the real tieval: NAME.json, the print figures and the PDF
report beside the data file, their numbers those of the report and the RTE
data file, --no-export, and files that cannot be written."""
import json
import os
import re
import shutil
import subprocess
import unittest

from e2e.export_check import export_problems
from e2e.support import EXAMPLES, PRINT_FIGURES, TIEVAL, WRAPPER, ProgramTest, data_file

EXAMPLE_RUNS = [
    ("REF", "N\n\x1b\nk\n"),
    ("OVEN1", "N\ng\n\x1b\nk\n"),
    ("INCOMPL", "N\n0.1\n0.05\n0.8\n1.2\n\x1b\nk\n"),
    ("DESTRUCT", "Y\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\x1b\nk\n"),
]
FIGURES = ["-graph.svg", "-graph.pdf", ".pdf"]


class ExportsTest(ProgramTest):
    def analyse(self, stem, keys, *args):
        shutil.copy(os.path.join(EXAMPLES, stem + ".DAT"), self.path(stem + ".DAT"))
        return self.run_program(TIEVAL, "c\n\n%s.DAT\n%s" % (stem, keys), *args)

    def files(self):
        return {name: self.read(name) for name in os.listdir(self.dir)
                if os.path.isfile(self.path(name))}

    def test_examples_export_what_their_report_and_rte_file_say(self):
        for stem, keys in EXAMPLE_RUNS:
            with self.subTest(stem):
                status, _ = self.analyse(stem, keys)
                self.assertEqual(0, status)
                files = self.files()
                self.assertIn(stem + ".json", files)
                wanted = FIGURES + (["-property.pdf"] if stem == "DESTRUCT" else [])
                for suffix in wanted:
                    self.assertEqual(PRINT_FIGURES, stem + suffix in files, stem + suffix)
                self.assertEqual([], export_problems(files, stem))
                doc = json.loads(files[stem + ".json"])
                self.assertEqual(stem + ".DAT", doc["dataFile"]["fileName"])

    def test_the_check_finds_a_number_that_is_not_the_report_s(self):
        status, _ = self.analyse("REF", "N\n\x1b\nk\n")
        self.assertEqual(0, status)
        files = self.files()
        doc = json.loads(files["REF.json"])
        cases = [
            ("TC", lambda d: d["characteristics"].__setitem__("TC", d["characteristics"]["TC"] + 0.1)),
            ("slope", lambda d: d["rteData"].__setitem__("regressionSlope",
                                                          d["rteData"]["regressionSlope"] * 1.0001)),
            ("report line", lambda d: d["report"].__setitem__(0, "The result is")),
        ]
        for name, change in cases:
            with self.subTest(name):
                changed = json.loads(json.dumps(doc))
                change(changed)
                problems = export_problems(dict(files, **{"REF.json": json.dumps(changed).encode()}),
                                           "REF")
                self.assertNotEqual([], problems)

    def test_the_pdf_report_holds_the_report_lines(self):
        if not PRINT_FIGURES or shutil.which("pdftotext") is None:
            self.skipTest("no print figures in this build, or no pdftotext")
        status, _ = self.analyse("DESTRUCT", EXAMPLE_RUNS[3][1])
        self.assertEqual(0, status)
        text = subprocess.run(["pdftotext", "-layout", self.path("DESTRUCT.pdf"), "-"],
                              stdout=subprocess.PIPE, check=True).stdout.decode()
        report = self.read("DESTRUCT.rep").decode("latin-1").split("\r\n")
        for line in report:
            if line.strip():
                self.assertIn(" ".join(line.split()), " ".join(text.split()))
        for part in ("Checked by", "Signature", "DESTRUCT.DAT", "Ageing temperatures",
                     "Thermal endurance graph"):
            self.assertIn(part, text)
        info = subprocess.run(["pdfinfo", self.path("DESTRUCT-property.pdf")],
                              stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertRegex(info, r"Pages: +3\n")  # one per temperature

    def test_the_pdf_report_names_the_data_file_by_its_sha256_digest(self):
        if not PRINT_FIGURES or shutil.which("pdftotext") is None or shutil.which("sha256sum") is None:
            self.skipTest("no print figures in this build, or no pdftotext or sha256sum")
        status, _ = self.analyse("REF", EXAMPLE_RUNS[0][1])
        self.assertEqual(0, status)
        digest = subprocess.run(["sha256sum", self.path("REF.DAT")], stdout=subprocess.PIPE,
                                check=True).stdout.decode().split()[0]
        self.assertIn("SHA-256 of the data file: " + digest, self.pdf_text("REF.pdf"))

    def pdf_text(self, name):
        text = subprocess.run(["pdftotext", self.path(name), "-"], stdout=subprocess.PIPE,
                              check=True).stdout.decode()
        return " ".join(text.split())

    def test_the_pdf_report_shows_the_likelihood_cross_check_as_the_data_export_holds_it(self):
        if not PRINT_FIGURES or shutil.which("pdftotext") is None:
            self.skipTest("no print figures in this build, or no pdftotext")
        title = "Cross-check, not the standard's procedure: maximum-likelihood fit with censoring"
        legend = "Maximum-likelihood fit (cross-check)"
        # Nelson's motorettes, censored; times all equal at every temperature, no fit.
        for name in ("MOTOR.DAT", "MOTOR.answers.json"):
            shutil.copy(os.path.join(EXAMPLES, name), self.path(name))
        with open(self.path("EQUAL.DAT"), "wb") as f:
            f.write(data_file(3, 2, 200, 2, 2, 10, 10, 220, 2, 2, 10, 10, 240, 2, 2, 10, 10))
        for stem, script, args in (("MOTOR", b"", ("--batch", "MOTOR.DAT")),
                                   ("EQUAL", "c\n\nEQUAL.DAT\nN\n\x1b\nk\n", ())):
            with self.subTest(stem):
                status, _ = self.run_program(TIEVAL, script, *args)
                self.assertEqual(0, status)
                fit = json.loads(self.read(stem + ".json"))["maximumLikelihood"]
                page, graph = self.pdf_text(stem + ".pdf"), self.pdf_text(stem + "-graph.pdf")
                self.assertIn(title, page)
                if not fit["fitted"]:
                    self.assertIn("Not computed: %s. The result above is unaffected." % fit["reason"],
                                  page)
                    self.assertNotIn("TI_ML", page)
                    self.assertNotIn(legend, graph)
                    continue
                self.assertIn(legend, graph)
                m = re.search(r"TI_ML = (\S+) °C, TI_ML - TIg? = (\S+) K, HIC_ML = (\S+) K, "
                              r"σ = (\S+) of ln\(time/h\)\. Lower 95 % limit of TI_ML: (\S+) °C by "
                              r"the profile likelihood, (\S+) °C by the Wald formula\.", page)
                self.assertIsNotNone(m, page)
                difference = "%.1f" % fit["TIDifference"]
                if fit["TIDifference"] > 0 and difference != "0.0":
                    difference = "+" + difference
                self.assertEqual(["%.1f" % fit["TI"], difference, "%.1f" % fit["HIC"],
                                  "%.4f" % fit["sigma"], "%.1f" % fit["TCProfile"],
                                  "%.1f" % fit["TCWald"]], list(m.groups()))
                self.assertIn("%d known times and %d specimens censored" %
                              (fit["knownTimes"], fit["censored"]), page)

    def test_no_export_writes_the_original_three_files_alone_and_the_same(self):
        status, transcript = self.analyse("OVEN1", "N\ng\n\x1b\nk\n")
        self.assertEqual(0, status)
        with_exports = self.files()
        for name in list(with_exports):
            if name != "OVEN1.DAT":
                os.remove(self.path(name))
        status, transcript_alone = self.analyse("OVEN1", "N\ng\n\x1b\nk\n", "--no-export")
        self.assertEqual(0, status)
        alone = self.files()
        self.assertEqual(["OVEN1.DAT", "OVEN1.int", "OVEN1.png", "OVEN1.rep"], sorted(alone))
        for name, content in alone.items():
            self.assertEqual(with_exports[name], content, name)
        self.assertEqual(transcript, transcript_alone)

    def test_the_property_plots_stand_beside_the_data_while_each_selection_is_made(self):
        if not PRINT_FIGURES or shutil.which("pdftotext") is None:
            self.skipTest("no print figures in this build, or no pdftotext")
        env = dict(os.environ, SOURCE_DATE_EPOCH="1798156800")
        shutil.copy(os.path.join(EXAMPLES, "DESTRUCT.DAT"), self.path("DESTRUCT.DAT"))

        def run(script, *args):
            return subprocess.run([*WRAPPER, TIEVAL, *args], input=script, cwd=self.dir, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).returncode

        # The input ends at the second temperature's selection: the file holds
        # the plots as they stood when it was asked.
        self.assertEqual(1, run(b"c\n\nDESTRUCT.DAT\nY\n3\n4\n7.51\nY\n"))
        pages = subprocess.run(["pdftotext", self.path("DESTRUCT-property.pdf"), "-"],
                               stdout=subprocess.PIPE, check=True).stdout.decode().split("\f")[:-1]
        self.assertEqual(2, len(pages))
        self.assertIn("180 °C", pages[0])
        self.assertIn("Groups 3 to 6 chosen", pages[0])
        self.assertIn("200 °C", pages[1])
        self.assertIn("No groups were chosen.", pages[1])
        # The whole dialogue leaves the file a batch run of its answers writes once.
        keys = EXAMPLE_RUNS[3][1].encode()
        self.assertEqual(0, run(b"c\n\nDESTRUCT.DAT\n" + keys, "--save-answers"))
        dialogue = self.read("DESTRUCT-property.pdf")
        os.remove(self.path("DESTRUCT-property.pdf"))
        self.assertEqual(0, run(b"", "--batch", "DESTRUCT.DAT"))
        self.assertEqual(dialogue, self.read("DESTRUCT-property.pdf"))

    def test_the_date_of_the_analysis_can_be_fixed(self):
        env = dict(os.environ, SOURCE_DATE_EPOCH="1798156800")
        shutil.copy(os.path.join(EXAMPLES, "REF.DAT"), self.path("REF.DAT"))
        runs = []
        for _ in range(2):
            subprocess.run([*WRAPPER, TIEVAL], input=b"c\n\nREF.DAT\nN\n\x1b\nk\n", cwd=self.dir, env=env,
                           stdout=subprocess.DEVNULL, check=True)
            runs.append(self.files())
        self.assertEqual("2026-12-25T00:00:00", json.loads(runs[0]["REF.json"])["analysisDate"])
        self.assertEqual(runs[0], runs[1])
        # The report shown a second time (after the graph) writes the same exports again.
        subprocess.run([*WRAPPER, TIEVAL], input=b"c\n\nREF.DAT\nN\ng\ng\n\x1b\nk\n", cwd=self.dir,
                       env=env, stdout=subprocess.DEVNULL, check=True)
        again = self.files()
        for name in ["REF.json"] + (["REF" + f for f in FIGURES] if PRINT_FIGURES else []):
            self.assertEqual(runs[0][name], again[name], name)

    def test_exports_that_cannot_be_written_end_in_the_failure_form(self):
        cases = [
            ("data export where a directory is", "REF.json", os.mkdir,
             "Path/File access error in result exports"),
        ]
        if not WRAPPER:  # FIFOs are a POSIX kind of file, not seen through Wine
            cases.append(("data export where a FIFO is", "REF.json", os.mkfifo,
                          "Path/File access error in result exports"))
        if PRINT_FIGURES:
            cases.append(("PDF report where a directory is", "REF.pdf", os.mkdir,
                          "Path/File access error in result exports"))
        exports = ["REF.json"] + (["REF" + f for f in FIGURES] if PRINT_FIGURES else [])
        for name, file, make, message in cases:
            with self.subTest(name):
                for other in exports:
                    if os.path.isfile(self.path(other)):
                        os.remove(self.path(other))
                make(self.path(file))
                status, transcript = self.analyse("REF", "N\n\x1b\nk\n")
                written = [other for other in exports if os.path.isfile(self.path(other))]
                (os.rmdir if os.path.isdir(self.path(file)) else os.remove)(self.path(file))
                self.assertEqual(1, status)
                self.assertIn(message + "\nHit any key to return to system", transcript)
                self.assertTrue(self.read("REF.rep").startswith(b"The result is TI (HIC): 189.4"))
                # The exports that could be written were written all the same.
                self.assertEqual([other for other in exports if other != file], written)

    def test_a_data_file_named_as_an_export_is_refused(self):
        shutil.copy(os.path.join(EXAMPLES, "REF.DAT"), self.path("REF.JSON"))
        status, transcript = self.run_program(TIEVAL, "c\n\nREF.JSON\nN\n\x1b\nk\n")
        self.assertEqual(1, status)
        self.assertIn("Bad file name: the data export would be written over the test data file"
                      " in test data loading", transcript)
        status, _ = self.run_program(TIEVAL, "c\n\nREF.JSON\nN\n\x1b\nk\n", "--no-export")
        self.assertEqual(0, status)  # nothing is written over it then


if __name__ == "__main__":
    unittest.main()
