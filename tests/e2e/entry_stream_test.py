"""entry scripted through standard input: the files it writes and its answers."""
import json
import os
import unittest

from e2e.support import ENTRY, TIEVAL, ProgramTest, crlf, data_file


class EntryStreamTest(ProgramTest):
    def test_destructive_worked_example(self):
        status, _ = self.run_program(
            ENTRY, "c\n\nDEST.DAT\nY\n1\n2\n2\n150\n2\n500\n2\n80\n78\n900\n1\n61\n50\n")
        self.assertEqual(0, status)
        self.assertEqual(data_file(1, 2, 2, 150, 2, 500, 2, 80, 78, 900, 1, 61, 50),
                         self.read("DEST.DAT"))

    def test_non_destructive_worked_example(self):
        status, transcript = self.run_program(
            ENTRY, "c\n\nND.DAT\nn\n2\n3\n180\n3\n3\n820\n950\n990\n200\n3\n2\n400\n450\n")
        self.assertEqual(0, status)
        self.assertEqual(data_file(2, 3, 180, 3, 3, 820, 950, 990, 200, 3, 2, 400, 450),
                         self.read("ND.DAT"))
        self.assertIn("Enter time  2,  1 400\n", transcript)
        self.assertIn("Enter the number of ageing times known 2\n", transcript)
        self.assertTrue(transcript.endswith("Enter time  2,  2 450\n"
                                            "c:\\.\\ND.DAT: 2 temperatures, 5 times\n"), transcript)

    def test_the_manuals_example_analyses_to_a_result(self):
        status, transcript = self.run_program(
            ENTRY, "c\n\nNEW.DAT\nN\n3\n3\n160\n3\n3\n5600\n6100\n6500\n180\n3\n3\n1400\n1500\n1650\n"
                   "200\n3\n3\n380\n410\n440\n")
        self.assertEqual(0, status)
        self.assertTrue(transcript.endswith("c:\\.\\NEW.DAT: 3 temperatures, 9 times\n"), transcript)
        status, report = self.run_program(TIEVAL, "", "--batch", "--kind=nd", "NEW.DAT")
        self.assertEqual(0, status)
        self.assertTrue(report.startswith("The result is TI (HIC): 144.4 (  8.9)\n"), report)

    def test_typed_values_are_written_in_their_plain_forms(self):
        # Counts round half to even: 2.5 -> 2, -2.5 -> -2 (refused: negative), 1.5 -> 2.
        status, transcript = self.run_program(
            ENTRY, "c\n\nV.DAT\nN\n1\n2.5\n20\n-2.5\n2.5\n1.5\n1e-16\n2\n")
        self.assertEqual(0, status)
        self.assertEqual(crlf(" 1 ", " 2 ", " 20 ", " 2 ", " 2 ", " 1D-16 ", " 2 "), self.read("V.DAT"))
        self.assertIn("Enter the number of specimens -2.5\n"
                      "Number of specimens -2 at temperature 1 is negative\n"
                      "Enter the number of specimens 2.5\n", transcript)
        script = "c\n\nW.DAT\nN\n1\n6\n20\n4\n4\n1E15\n0.333333333333333333\n123456789012345\n1e-16\n"
        status, _ = self.run_program(ENTRY, script)
        self.assertEqual(0, status)
        self.assertEqual(crlf(" 1 ", " 6 ", " 20 ", " 4 ", " 4 ", " 1D+15 ", " .333333333333333 ",
                              " 123456789012345 ", " 1D-16 "), self.read("W.DAT"))

    def test_rejected_answers_write_nothing(self):
        script = "c\n\nR.DAT\nN\nabc\n12abc\n12 34\n1,2\n40000\n0\n1\n"
        status, transcript = self.run_program(ENTRY, script)
        self.assertEqual(0, status)
        self.assertEqual(crlf(" 0 ", " 1 "), self.read("R.DAT"))
        self.assertEqual(5, transcript.count("\nRedo from start\n"))
        self.assertIn("40000\nOverflow\nRedo from start\n", transcript)

    def test_missing_directory_is_path_not_found(self):
        status, transcript = self.run_program(ENTRY, "c\nnodir\nX.DAT\n")
        self.assertEqual(1, status)
        self.assertIn("Path not found in data entry\nHit any key to return to system", transcript)

    def test_end_of_input_at_a_prompt_keeps_what_was_entered(self):
        status, transcript = self.run_program(ENTRY, "c\n\nP.DAT\nY\n2\n3\n")
        self.assertEqual(1, status)
        self.assertIn("Input past end of file", transcript)
        self.assertEqual(crlf(" 2 ", " 3 "), self.read("P.DAT"))

    def test_existing_file_is_kept_as_bak_even_when_abandoned(self):
        self.write("OLD.DAT", b"old contents\r\n")
        self.write("old.bak", b"older contents\r\n")
        status, transcript = self.run_program(ENTRY, "c\n\nold.dat\n")
        self.assertEqual(1, status)
        self.assertIn("Enter the file name old.dat\n"
                      "The existing file has been kept as c:\\.\\old.BAK\n"
                      "Is this a destructive test data set? Y/N\n", transcript)
        self.assertEqual(b"", self.read("OLD.DAT"))
        self.assertEqual(b"old contents\r\n", self.read("old.bak"))  # the older one replaced
        self.assertEqual(["OLD.DAT", "old.bak"], sorted(os.listdir(self.dir)))

    def test_layout_moves_down_a_row_under_the_line_about_the_kept_file(self):
        self.write("D.DAT", b"old\r\n")
        status, transcript = self.run_program(
            ENTRY, "c\n\nD.DAT\ny\n1\n1\n1\n150\n1\n500\n1\n80\n50\n")
        self.assertEqual(0, status)
        self.assertEqual(data_file(1, 1, 1, 150, 1, 500, 1, 80, 50), self.read("D.DAT"))
        self.assertEqual(b"old\r\n", self.read("D.BAK"))
        self.assertIn("The existing file has been kept as c:\\.\\D.BAK\n", transcript)
        status, transcript = self.run_program(ENTRY, "c\n\nFRESH.DAT\nN\n0\n0\n")
        self.assertEqual(0, status)
        self.assertNotIn("kept as", transcript)
        self.assertFalse(os.path.exists(self.path("FRESH.BAK")))

    def test_counts_the_file_could_not_hold_are_refused_and_asked_again(self):
        cases = [
            ("specimens above the capacity", "Y\n1\n2\n3\n150\n1\n500\n5\n3\n1\n2\n3\n40\n",
             "Enter the number of specimens aged for time   500 at temperature 150 5\n"
             "Number of specimens 5 for ageing time 1 at temperature 1 exceeds the declared maximum 3\n"
             "Enter the number of specimens aged for time   500 at temperature 150 3\n",
             data_file(1, 2, 3, 150, 1, 500, 3, 1, 2, 3, 40)),
            ("ageing times above the maximum", "Y\n1\n2\n3\n150\n3\n0\n40\n",
             "Enter the number of ageing times 3\n"
             "Number of ageing times 3 at temperature 1 exceeds the declared maximum 2\n"
             "Enter the number of ageing times 0\n",
             data_file(1, 2, 3, 150, 0, 40)),
            ("known times above the maximum", "N\n1\n2\n180\n2\n3\n2\n800\n900\n",
             "Enter the number of ageing times known 3\n"
             "Number of known times 3 at temperature 1 exceeds the declared maximum 2\n"
             "Enter the number of ageing times known 2\n",
             data_file(1, 2, 180, 2, 2, 800, 900)),
            ("negative header", "N\n-1\n0\n0\n",
             "Enter the number of test temperatures -1\n"
             "Number of test temperatures -1 is negative\n"
             "Enter the number of test temperatures 0\n",
             data_file(0, 0)),
            ("at the bound", "N\n1\n2\n180\n7\n2\n800\n900\n", "Enter time  1,  2 900\n",
             data_file(1, 2, 180, 7, 2, 800, 900)),
        ]
        for name, answers, shown, content in cases:
            with self.subTest(name):
                status, transcript = self.run_program(ENTRY, "c\n\nB.DAT\n" + answers)
                self.assertEqual(0, status, transcript)
                self.assertIn(shown, transcript)
                self.assertEqual(content, self.read("B.DAT"))
                os.remove(self.path("B.DAT"))
                if os.path.exists(self.path("B.BAK")):
                    os.remove(self.path("B.BAK"))

    def test_screen_rows_follow_the_fixed_layout(self):
        status, transcript = self.run_program(
            ENTRY, "c\n\nL.DAT\ny\n0\n1\n1\n50\n")
        self.assertEqual(0, status)
        self.assertEqual(data_file(0, 1, 1, 50), self.read("L.DAT"))
        self.assertIn("Is this a destructive test data set? Y/N\n"
                      "Enter the number of test temperatures 0\n", transcript)
        self.assertTrue(transcript.endswith(
            "Enter the end point value 50\n"
            "c:\\.\\L.DAT: 0 temperatures, 0 ageing times, 0 property values\n"), transcript)

    def test_help_and_version(self):
        status, out = self.run_program(ENTRY, "", "--help")
        self.assertEqual(0, status)
        self.assertTrue(out.startswith("Usage: entry"))
        status, out = self.run_program(ENTRY, "", "--version")
        self.assertEqual(0, status)
        self.assertRegex(out, r"^entry \d+\.\d+\.\d+\nCopyright \(C\) 2026 the tieval authors\n"
                              r"License MIT: <https://opensource.org/licenses/MIT>\n")

    def test_describe_asks_every_field_and_writes_the_description(self):
        # Material name, grade, batch, specimen form and dimensions, property, unit, end
        # point, test reference, laboratory, operator, equipment, standard, notes.
        answers = ["PET film", "", "", "", "", "Tensile strength", "MPa", "50 % of the initial value",
                   "", "Lab 3, building 2", "A. M\u00fcller", "", "", ""]
        status, transcript = self.run_program(ENTRY, "\n".join(answers) + "\n", "--describe", "FILM.DAT")
        self.assertEqual(0, status, transcript)
        self.assertTrue(transcript.startswith(
            "The description of FILM.DAT goes to FILM.description.json\n"
            "Enter leaves a field empty\n"
            "Material name PET film\n"), transcript)
        self.assertTrue(transcript.endswith("Notes \nFILM.description.json: 6 fields\n"), transcript)
        written = json.loads(self.read("FILM.description.json").decode("utf-8"))
        self.assertEqual({"material": {"name": "PET film"},
                          "property": {"name": "Tensile strength", "unit": "MPa"},
                          "endPoint": "50 % of the initial value", "laboratory": "Lab 3, building 2",
                          "operator": "A. M\u00fcller"}, written)
        # Asked again: Enter keeps a field, "-" clears it, the old file is kept.
        old = self.read("FILM.description.json")
        answers = ["", "G2", "", "", "", "-", "", "", "", "", "", "", "", ""]
        status, transcript = self.run_program(ENTRY, "\n".join(answers) + "\n", "--describe", "FILM.DAT")
        self.assertEqual(0, status, transcript)
        self.assertIn("Material name [PET film] \nMaterial grade G2\n", transcript)
        self.assertIn("Property measured [Tensile strength] -\n", transcript)
        self.assertTrue(transcript.endswith(
            "The existing description has been kept as FILM.description.BAK\n"), transcript)
        self.assertEqual(old, self.read("FILM.description.BAK"))
        written = json.loads(self.read("FILM.description.json").decode("utf-8"))
        self.assertEqual({"name": "PET film", "grade": "G2"}, written["material"])
        self.assertEqual({"unit": "MPa"}, written["property"])

    def test_import_writes_the_description_its_options_give(self):
        self.write("oven.csv", b"temperature,hours\n180,820\n180,950\n200,400\n200,450\n")
        status, _ = self.run_program(ENTRY, "", "--import", "oven.csv", "OVEN.DAT")
        self.assertEqual(0, status)
        self.assertFalse(os.path.exists(self.path("OVEN.description.json")))
        status, out = self.run_program(ENTRY, "", "--import", "oven.csv", "--material-name=PET",
                                       "--property-unit=MPa", "--notes=aged twice", "OVEN.DAT")
        self.assertEqual(0, status)
        self.assertEqual("The existing file has been kept as OVEN.BAK\n", out)
        self.assertEqual(b'{\r\n  "material": {\r\n    "name": "PET"\r\n  },\r\n  "property": {\r\n'
                         b'    "unit": "MPa"\r\n  },\r\n  "notes": "aged twice"\r\n}\r\n',
                         self.read("OVEN.description.json"))
        status, out = self.run_program(ENTRY, "", "--import", "oven.csv", "--laboratory=L4", "OVEN.DAT")
        self.assertEqual(0, status)
        self.assertTrue(out.endswith("The existing description has been kept as OVEN.description.BAK\n"), out)
        self.assertEqual({"laboratory": "L4"}, json.loads(self.read("OVEN.description.json")))

if __name__ == "__main__":
    unittest.main()
