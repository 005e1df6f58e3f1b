"""Files named on the command line are paths of this computer, and no output is
ever written into /dev or /proc."""
import os
import subprocess
import unittest

from e2e.support import ENTRY, EXAMPLES, TIEVAL, ProgramTest

OUTPUTS = (".rep", ".int", ".png", ".json", ".pdf", "-graph.svg", "-graph.pdf")


class CommandLineFilesTest(ProgramTest):
    def run_args(self, program, *args, stdin=subprocess.DEVNULL):
        result = subprocess.run([program, *args], stdin=stdin, cwd=self.dir, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30)
        return result.returncode, result.stdout.decode(), result.stderr.decode()

    def test_a_name_that_looks_like_a_drive_is_the_file_of_that_name(self):
        # Two different tests: REF.DAT, and OVEN1's data under the name c:REF.DAT.
        self.copy_example("REF.DAT")
        self.copy_example("OVEN1.DAT")
        os.rename(self.path("OVEN1.DAT"), self.path("c:REF.DAT"))
        self.copy_example("OVEN1.DAT")
        _, expected, _ = self.run_args(TIEVAL, "--batch", "--kind=nd", "--no-export", "OVEN1.DAT")
        for name in ("c:REF.DAT", "c:\\REF.DAT"):
            with self.subTest(name):
                if name != "c:REF.DAT":
                    os.rename(self.path("c:REF.DAT"), self.path(name))
                stem = name[:-len(".DAT")]
                self.assertEqual((0, expected, ""), self.run_args(TIEVAL, "--batch", "--kind=nd", name))
                for suffix in OUTPUTS:
                    self.assertTrue(os.path.exists(self.path(stem + suffix)), stem + suffix)
                    self.assertFalse(os.path.exists(self.path("REF" + suffix)), "REF" + suffix)
                os.rename(self.path(name), self.path("c:REF.DAT"))

    def test_entry_imports_into_the_file_of_that_name(self):
        self.write("t.csv", b"temperature,hours\n180,100\n180,200\n")
        self.assertEqual((0, "", ""), self.run_args(ENTRY, "--import", "t.csv", "c:OUT.DAT"))
        self.assertTrue(os.path.exists(self.path("c:OUT.DAT")))
        self.assertFalse(os.path.exists(self.path("OUT.DAT")))

    def test_no_output_goes_into_dev(self):
        refused = "Path/File access error: outputs are never written into /dev or /proc"
        written = ["/dev/stdin" + suffix for suffix in OUTPUTS] + ["/dev/tie_e2e_import.DAT"]
        for path in written:
            self.addCleanup(lambda p=path: os.path.exists(p) and os.remove(p))
        with open(os.path.join(EXAMPLES, "REF.DAT"), "rb") as data:
            status, out, err = self.run_args(TIEVAL, "--batch", "--kind=nd", "/dev/stdin", stdin=data)
        self.assertEqual((1, "", "/dev/stdin: " + refused + " in result report\n"), (status, out, err))
        self.write("t.csv", b"temperature,hours\n180,100\n")
        status, out, err = self.run_args(ENTRY, "--import", "t.csv", "/dev/tie_e2e_import.DAT")
        self.assertEqual((1, "", "/dev/tie_e2e_import.DAT: " + refused + ": no file has been changed\n"),
                         (status, out, err))
        self.assertEqual([], [path for path in written if os.path.exists(path)])


if __name__ == "__main__":
    unittest.main()
