"""tieval scripted through standard input: reports, RTE data files, key paths."""
import unittest

from e2e.support import TIEVAL, ProgramTest, crlf, data_file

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
             "Division by zero in regression analysis"),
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


if __name__ == "__main__":
    unittest.main()
