"""tieval scripted through standard input: reports, RTE data files, key paths."""
import math
import os
import unittest

from e2e.support import PRINT_FIGURES, TIEVAL, ProgramTest, crlf, data_file

REFERENCE = data_file(3, 5, 200, 5, 5, 9000, 10500, 12000, 8000, 11000,
                      220, 5, 5, 3000, 3500, 2800, 4000, 3300,
                      240, 5, 5, 900, 1100, 1000, 950, 1200)

REFERENCE_REPORT = crlf("The result is TI (HIC): 189.4 ( 11.0)", "",
                        "Lower 95% confidence limit of TI 187.1",
                        "Chi-Squared (DF)   0.4181 (   2)",
                        "F (nn, nd)   0.962 ( 1,  12)",
                        "Lowest ageing temperature 200: longest mean time to endpoint    9996",
                        "")


class TievalStreamTest(ProgramTest):
    def analyse(self, keys, *args, name="REF.DAT", content=REFERENCE, kind="N"):
        self.write(name, content)
        return self.run_program(TIEVAL, "c\n\n%s\n%s\n%s" % (name, kind, keys), *args)

    def test_reference_data_report_and_rte_file(self):
        status, transcript = self.analyse("\x1b\nk\n")
        self.assertEqual(0, status, transcript)
        self.assertEqual(REFERENCE_REPORT, self.read("REF.rep"))
        rte = self.read("REF.int").decode().split("\r\n")
        self.assertEqual(9, len(rte))  # eight lines and the end
        self.assertEqual(" 15 ", rte[4])
        self.assertTrue(rte[5].startswith(" 13814.7"))
        self.assertIn("The data values needed for RTE calculation have been saved in:\n"
                      "c:\\.\\REF.int\nPress any key to finish\n", transcript)

    def test_reference_data_written_by_other_means_reads_the_same(self):
        # A byte-order mark before the first value, a temperature of 450 zeros
        # and 200, and a time of 0.9 with 397 zeros and E+4 (403 characters).
        lines = REFERENCE.decode().split("\r\n")
        lines[2] = " " + "0" * 450 + "200 "
        lines[5] = " 0.9" + "0" * 397 + "E+4 "
        content = b"\xef\xbb\xbf" + "\r\n".join(lines).encode()
        status, transcript = self.analyse("\x1b\nk\n", content=content)
        self.assertEqual(0, status, transcript)
        self.assertEqual(REFERENCE_REPORT, self.read("REF.rep"))

    def test_graph_and_second_report(self):
        status, transcript = self.analyse("g\nr\n\x1b\nk\n")
        self.assertEqual(0, status, transcript)
        self.assertEqual(2, transcript.count("The result is TI (HIC): 189.4 ( 11.0)"))
        self.assertEqual(REFERENCE_REPORT, self.read("REF.rep"))

    def test_every_adapter_with_a_graphics_mode_completes(self):
        for adapter in ("vga", "ega", "ega64", "ega200", "hercules"):
            with self.subTest(adapter=adapter):
                status, _ = self.analyse("g\n\x1b\nk\n", "--adapter=" + adapter)
                self.assertEqual(0, status)
                self.assertEqual(REFERENCE_REPORT, self.read("REF.rep"))

    def test_no_graphics_mode_gives_three_lines_and_exit_1(self):
        for adapter in ("text", "hercules-nodriver"):
            with self.subTest(adapter=adapter):
                status, transcript = self.run_program(TIEVAL, "k\n", "--adapter=" + adapter)
                self.assertEqual(1, status)
                self.assertEqual("No suitable graphics adapter/driver installed.\n"
                                 "You must have a graphics card, EGA, VGA or HERCULES\n"
                                 "If you have a HERCULES card, you must run MSHERC before this program\n",
                                 transcript)

    def test_incomplete_group_asks_for_the_coefficients(self):
        content = data_file(3, 5, 200, 5, 5, 9000, 10500, 12000, 8000, 11000,
                            220, 6, 5, 3000, 3500, 2800, 4000, 3300,
                            240, 5, 5, 900, 1100, 1000, 950, 1200)
        status, transcript = self.analyse("0.2\n0.05\n0.9\n1.1\n\x1b\nk\n", content=content)
        self.assertEqual(0, status, transcript)
        self.assertIn("For the values   6 and   5 of m and n:\n"
                      "Enter the value of alpha 0.2\n"
                      "Enter the value of beta  0.05\n"
                      "Enter the value of mu    0.9\n"
                      "Enter the value of epsilon 1.1\n", transcript)

    def test_failures_end_with_the_message_and_status_1(self):
        cases = [
            ("missing file", None, "File not found in test data loading"),
            ("two temperatures", data_file(2, 2, 200, 2, 2, 10, 20, 220, 2, 2, 5, 8),
             "Division by zero in regression analysis\n"
             "An analysis needs at least 3 test temperatures; the file has 2"),
            ("truncated", data_file(3, 5, 200, 5), "Input past end of file in test data loading"),
            ("count above maximum", data_file(1, 2, 200, 3, 3, 1, 2, 3),
             "Bad test data: Number of known times 3 at temperature 1 exceeds the declared maximum 2"
             " in test data loading"),
            ("negative known count", data_file(2, 2, 200, 2, 2, 10, 20, 220, 2, -1),
             "Bad test data: Number of known times -1 at temperature 2 is negative"
             " in test data loading"),
        ]
        for name, content, message in cases:
            with self.subTest(name):
                if content is None:
                    status, transcript = self.run_program(TIEVAL, "c\n\nNONE.DAT\nN\n")
                else:
                    status, transcript = self.analyse("\x1b\nk\n", content=content)
                self.assertEqual(1, status)
                self.assertIn(message + "\nHit any key to return to system\n", transcript)

    def test_destructive_example_with_a_rejected_attempt(self):
        self.copy_example("DESTRUCT.DAT")
        script = ("c\n\nDESTRUCT.DAT\ny\n"
                  "2\n4\n7.51\nN\n"          # rejected: extrapolation, F above the table value
                  "3\n4\n7.51\nY\n"
                  "3\n4\n7.70\nY\n"
                  "3\n4\n7.51\nY\n"
                  "\x1b\nk\n")
        status, transcript = self.run_program(TIEVAL, script)
        self.assertEqual(0, status, transcript[-2000:])
        self.assertIn("Extrapolation = 0.1160, F =  9.248: F95, 2, 16 =   3.5257: accept Y/N?",
                      transcript)
        report = self.read("DESTRUCT.rep").decode()
        self.assertTrue(report.startswith("The result is TI (HIC): 159.9 ( 10.0)\r\n"), report)
        self.assertIn("\r\nSelected ageing times\r\nTemperature  180             2016  3024  4536  7056 \r\n",
                      report)
        self.assertNotIn("Extrapolation", report)  # the rejected attempt left nothing behind

    def test_end_of_input_never_hangs(self):
        for script in ("", "c\n", "c\n\nREF.DAT\n", "c\n\nREF.DAT\nN\n"):
            with self.subTest(script=script):
                self.write("REF.DAT", REFERENCE)
                status, _ = self.run_program(TIEVAL, script)
                self.assertEqual(1 if script.count("\n") < 4 else 0, status)


    def test_a_data_file_named_like_an_output_is_refused_before_anything_is_computed(self):
        for name in ("Y.REP", "y.rep", "Y.Int", "run.1.PNG"):
            with self.subTest(name):
                status, transcript = self.analyse("k\n", name=name)
                self.assertEqual(1, status)
                self.assertIn(" would be written over the test data file in test data loading\n"
                              "Hit any key to return to system", transcript)
                self.assertNotIn("Is this a destructive", transcript)
                self.assertEqual(REFERENCE, self.read(name))
                self.assertEqual([name], os.listdir(self.dir))
                os.remove(self.path(name))

    def test_outputs_stand_beside_the_data_file_under_its_own_name(self):
        os.mkdir(self.path("sub.d"))
        cases = [
            ("sub.d/DATA", "sub.d/DATA", "c:\\.\\sub.d/DATA.int"),
            ("./REF.DAT", "REF", "c:\\.\\./REF.int"),
            ("run.2024.dat", "run.2024", "c:\\.\\run.2024.int"),
            ("run.2025.dat", "run.2025", "c:\\.\\run.2025.int"),
            ("TEST1.DAT", "TEST1", "c:\\.\\TEST1.int"),
        ]
        for answer, stem, shown in cases:
            with self.subTest(answer):
                self.write(answer, REFERENCE)
                status, transcript = self.run_program(TIEVAL, "c\n\n%s\nN\ng\n\x1b\nk\n" % answer)
                self.assertEqual(0, status)
                self.assertIn("saved in:\n" + shown + "\n", transcript)
                self.assertEqual(REFERENCE_REPORT, self.read(stem + ".rep"))
                self.assertTrue(os.path.isfile(self.path(stem + ".int")))
                self.assertTrue(os.path.isfile(self.path(stem + ".png")))
        exports = [".json"] + ([".pdf", "-graph.svg", "-graph.pdf"] if PRINT_FIGURES else [])
        self.assertEqual(sorted(["sub.d", "REF.DAT", "REF.rep", "REF.int", "REF.png"]
                                + ["REF" + e for e in exports]
                                + ["%s.%s" % (stem, ext) for stem in ("run.2024", "run.2025", "TEST1")
                                   for ext in ("dat" if stem.startswith("run") else "DAT",
                                               "rep", "int", "png")]
                                + [stem + e for stem in ("run.2024", "run.2025", "TEST1")
                                   for e in exports]),
                         sorted(os.listdir(self.dir)))
        self.assertEqual(sorted(["DATA", "DATA.rep", "DATA.int", "DATA.png"]
                                + ["DATA" + e for e in exports]),
                         sorted(os.listdir(self.path("sub.d"))))

    def test_graph_of_a_ti_whose_labels_cannot_all_be_placed_goes_on_to_the_rte_file(self):
        # Lines through 20000 hours at TI -30 and 970 degrees, five times a temperature.
        def test_at(ti, temperatures, slope):
            a = math.log(20000) - slope / (ti + 273.15)
            values = [len(temperatures), 5]
            for t in temperatures:
                mean = math.exp(a + slope / (t + 273.15))
                values += [t, 5, 5] + ["%.6g" % (mean * f) for f in (0.9, 0.95, 1, 1.05, 1.1)]
            return data_file(*values)
        for ti, temperatures, slope in ((-30, (0, 20, 40), 3000), (970, (1000, 1030, 1060), 30000)):
            with self.subTest(ti):
                status, transcript = self.analyse("g\n\x1b\nk\n", name="EDGE.DAT",
                                                  content=test_at(ti, temperatures, slope))
                self.assertEqual(0, status, transcript)
                self.assertIn("saved in:\nc:\\.\\EDGE.int\n", transcript)
                self.assertEqual(9, len(self.read("EDGE.int").split(b"\r\n")))
                self.assertTrue(self.read("EDGE.png").startswith(b"\x89PNG"))


if __name__ == "__main__":
    unittest.main()
