"""Running the real programs on a script, in a scratch directory."""
import os
import shlex
import shutil
import subprocess
import unittest

from wine_drive import make_scratch

ENTRY = os.environ.get("ENTRY", "build/entry/entry")
TIEVAL = os.environ.get("TIEVAL", "build/tieval/tieval")
RTE = os.environ.get("RTE", "build/rte/rte")
# Whether the build draws the print figures and the PDF report (not without cairo).
PRINT_FIGURES = os.environ.get("PRINT_FIGURES", "1") == "1"
EXAMPLES = os.environ.get("EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
# A command the programs run under, such as wine for the Windows build.
WRAPPER = shlex.split(os.environ.get("WRAPPER", ""))


def crlf(*lines):
    """The bytes of a file whose lines end in CR LF."""
    return "".join(line + "\r\n" for line in lines).encode()


def data_file(*values):
    """A test data file as entry writes it: one plain value per line."""
    return crlf(*[(" " if not str(v).startswith("-") else "") + str(v) + " " for v in values])


class ProgramTest(unittest.TestCase):
    """Each test gets a scratch directory that the programs start in."""

    def setUp(self):
        self.dir = make_scratch(WRAPPER, TIEVAL, "tie_e2e_")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)

    def run_program(self, program, script, *args, timeout=20, cwd=None):
        """Runs program with the script on standard input, in the scratch directory
        or `cwd`; returns (status, transcript)."""
        if isinstance(script, str):
            script = script.encode()
        result = subprocess.run([*WRAPPER, program, *args], input=script, cwd=cwd or self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return result.returncode, result.stdout.decode("latin-1")

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content)

    def copy_example(self, name):
        shutil.copy(os.path.join(EXAMPLES, name), self.path(name))
