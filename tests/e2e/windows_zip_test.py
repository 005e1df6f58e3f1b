"""The Windows zip and installer, packed from the build as make windows packs
them: what the zip holds, no DLL beside the programs, the unpacked tieval.exe
analysing the unpacked example as the Linux build does; the installer
installing the same files silently and its uninstaller removing them."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from e2e.support import WRAPPER, ProgramTest
from e2e.tieval_stream_test import REFERENCE_REPORT

BUILD = os.environ.get("BUILD", "build-win")


def pack(test, generator, ending):
    """Packs the build with CPack's `generator`; the path of the package."""
    packing = tempfile.mkdtemp(prefix="tie_pack_")
    test.addCleanup(shutil.rmtree, packing, ignore_errors=True)
    subprocess.run(["cpack", "-G", generator, "-B", packing], cwd=BUILD, check=True,
                   stdout=subprocess.DEVNULL, timeout=120)
    [name] = [n for n in os.listdir(packing) if n.endswith(ending)]
    return os.path.join(packing, name)


class WindowsZipTest(ProgramTest):
    def setUp(self):
        super().setUp()
        path = pack(self, "ZIP", ".zip")
        name = os.path.basename(path)
        self.zip = zipfile.ZipFile(path)
        self.addCleanup(self.zip.close)
        self.top = name[:-len(".zip")]

    def test_the_zip_holds_programs_documents_and_examples(self):
        names = {n[len(self.top) + 1:] for n in self.zip.namelist() if not n.endswith("/")}
        for name in ("tieval.exe", "entry.exe", "rte.exe", "README.md", "LICENSE",
                     "LICENSE-Terminus.txt", "LICENSE-Spleen.txt", "doc/tieval.txt",
                     "doc/entry.txt", "doc/rte.txt", "examples/REF.DAT", "examples/DESTRUCT.DAT",
                     "CHANGELOG.md", "licenses/libpng-LICENSE.txt", "licenses/libcsv-COPYING.LESSER.txt",
                     "licenses/zlib-copyright.txt", "licenses/mingw-w64-runtime-copyright.txt",
                     "licenses/gcc-runtime-copyright.txt", "licenses/boost-math-LICENSE_1_0.txt",
                     "licenses/nlohmann-json-copyright.txt", "licenses/libcsv-source/libcsv.c"):
            self.assertIn(name, names)
        self.assertIn(b"GNU LESSER GENERAL PUBLIC LICENSE",
                      self.zip.read(self.top + "/licenses/libcsv-COPYING.LESSER.txt"))
        self.assertEqual([], [n for n in names if n.lower().endswith(".dll")])
        page = self.zip.read(self.top + "/doc/tieval.txt").decode()
        self.assertIn("NAME\r\n", page)
        self.assertNotIn("\x08", page)  # no overstriking left in the text

    def test_the_unpacked_tieval_analyses_the_unpacked_example(self):
        self.zip.extractall(self.dir)
        folder = os.path.join(self.dir, self.top)
        shutil.copy(os.path.join(folder, "examples", "REF.DAT"), folder)
        result = subprocess.run([*WRAPPER, os.path.join(folder, "tieval.exe")],
                                input=b"c\n\nREF.DAT\nN\n\x1b\nk\n", cwd=folder,
                                stdout=subprocess.PIPE, timeout=30)
        self.assertEqual(0, result.returncode)
        with open(os.path.join(folder, "REF.rep"), "rb") as f:
            self.assertEqual(REFERENCE_REPORT, f.read())
        self.assertIn(b"c:\\.\\REF.int", result.stdout)


@unittest.skipUnless(shutil.which("makensis"), "makensis (nsis) is not installed")
class WindowsInstallerTest(ProgramTest):
    def test_installs_silently_and_uninstalls(self):
        installer = pack(self, "NSIS", ".exe")
        target = os.path.join(self.dir, "tieval")
        # /D= takes the rest of the command line, a Windows path (Wine's drive C:).
        windows_target = "C:" + target[target.index("drive_c") + len("drive_c"):].replace("/", "\\")
        subprocess.run([*WRAPPER, installer, "/S", "/D=" + windows_target], check=True, timeout=60)
        self.assertTrue(self.wait_until(lambda: os.path.exists(os.path.join(target, "Uninstall.exe"))))
        for name in ("tieval.exe", "entry.exe", "rte.exe", "README.md", "doc/tieval.txt",
                     "examples/REF.DAT"):
            self.assertTrue(os.path.exists(os.path.join(target, name)), name)
        subprocess.run([*WRAPPER, os.path.join(target, "Uninstall.exe"), "/S"], check=True, timeout=60)
        # The uninstaller goes on from a copy of itself: wait for the files to go.
        self.assertTrue(self.wait_until(lambda: not os.path.exists(os.path.join(target, "tieval.exe"))))

    @staticmethod
    def wait_until(condition, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        return False


if __name__ == "__main__":
    unittest.main()
