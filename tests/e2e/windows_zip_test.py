"""The Windows zip and installer, packed from the build as make windows packs
them: what the zip holds (the Windows README, the licence and the export
schema as CR LF text, the fonts of the print figures, the libraries' licences
and cairo's source), no DLL beside the programs, the unpacked tieval.exe
analysing the unpacked example as the Linux build does, PDF report and print
figures included; the installer installing the same files silently with
Start-menu shortcuts that start the programs in a folder of the examples, and
its uninstaller removing them again but that folder."""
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
        for name in ("tieval.exe", "entry.exe", "rte.exe", "README.txt", "LICENSE.txt",
                     "CHANGELOG.txt", "LICENSE-Terminus.txt", "LICENSE-Spleen.txt",
                     "doc/tieval.txt", "doc/entry.txt", "doc/rte.txt", "doc/data-export.txt",
                     "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "fonts/DejaVuSansMono.ttf",
                     "fonts/LICENSE-DejaVu.txt", "examples/REF.DAT", "examples/DESTRUCT.DAT",
                     "licenses/libpng-LICENSE.txt", "licenses/libcsv-COPYING.LESSER.txt",
                     "licenses/cairo-COPYING-LGPL-2.1.txt", "licenses/cairo-COPYING-MPL-1.1.txt",
                     "licenses/pixman-COPYING.txt", "licenses/freetype-FTL.txt",
                     "licenses/zlib-copyright.txt", "licenses/mingw-w64-runtime-copyright.txt",
                     "licenses/gcc-runtime-copyright.txt", "licenses/boost-math-LICENSE_1_0.txt",
                     "licenses/nlohmann-json-copyright.txt", "licenses/libcsv-source/libcsv.c",
                     "licenses/cairo-source/src/cairo.c", "licenses/cairo-source/windows_libraries.sh"):
            self.assertIn(name, names)
        self.assertIn(b"GNU LESSER GENERAL PUBLIC LICENSE",
                      self.zip.read(self.top + "/licenses/libcsv-COPYING.LESSER.txt"))
        self.assertIn(b"GNU LESSER GENERAL PUBLIC LICENSE",
                      self.zip.read(self.top + "/licenses/cairo-COPYING-LGPL-2.1.txt"))
        self.assertEqual([], [n for n in names if n.lower().endswith(".dll")])
        # The Linux-first README and its pictures stay out.
        self.assertEqual([], [n for n in names if n.endswith(".md") and "/" not in n])
        self.assertEqual([], [n for n in names if n.endswith(".png")])
        for name in ("README.txt", "LICENSE.txt", "doc/data-export.txt", "doc/tieval.txt"):
            with self.subTest(name):
                text = self.zip.read(self.top + "/" + name).decode()
                self.assertEqual(text.count("\n"), text.count("\r\n"))
        self.assertIn("schemaVersion", self.zip.read(self.top + "/doc/data-export.txt").decode())
        page = self.zip.read(self.top + "/doc/tieval.txt").decode()
        self.assertIn("NAME\r\n", page)
        self.assertNotIn("\x08", page)  # no overstriking left in the text

    def test_the_unpacked_tieval_analyses_the_unpacked_example(self):
        # Started in the unpacked folder, as a double click starts it: the
        # examples are in the folder .\examples of the start folder.
        self.zip.extractall(self.dir)
        folder = os.path.join(self.dir, self.top)
        result = subprocess.run([*WRAPPER, os.path.join(folder, "tieval.exe")],
                                input=b"c\n.\\examples\nREF.DAT\nN\n\x1b\nk\n", cwd=folder,
                                stdout=subprocess.PIPE, timeout=30)
        self.assertEqual(0, result.returncode)
        examples = os.path.join(folder, "examples")
        with open(os.path.join(examples, "REF.rep"), "rb") as f:
            self.assertEqual(REFERENCE_REPORT, f.read())
        self.assertIn(b"c:\\.\\examples\\REF.int", result.stdout)
        # The print figures find their fonts beside the unpacked program.
        for name in ("REF.pdf", "REF-graph.pdf", "REF-graph.svg"):
            with open(os.path.join(examples, name), "rb") as f:
                self.assertTrue(f.read(5) in (b"%PDF-", b"<?xml"), name)


@unittest.skipUnless(shutil.which("makensis"), "makensis (nsis) is not installed")
class WindowsInstallerTest(ProgramTest):
    def test_installs_silently_and_uninstalls(self):
        installer = pack(self, "NSIS", ".exe")
        target = os.path.join(self.dir, "tieval")
        drive_c = target[:target.index("drive_c") + len("drive_c")]
        # Installed for all users (Wine's user is an administrator): their
        # Start menu, their documents.
        menu = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                            "tieval")
        start = os.path.join(drive_c, "users", "Public", "Documents", "tieval")
        shutil.rmtree(start, ignore_errors=True)
        self.addCleanup(shutil.rmtree, start, ignore_errors=True)
        # An example the user has changed stays as it is.
        os.makedirs(start)
        with open(os.path.join(start, "OVEN1.DAT"), "wb") as f:
            f.write(b"changed\r\n")
        # /D= takes the rest of the command line, a Windows path (Wine's drive C:).
        windows_target = "C:" + target[len(drive_c):].replace("/", "\\")
        subprocess.run([*WRAPPER, installer, "/S", "/D=" + windows_target], check=True, timeout=60)
        self.assertTrue(self.wait_until(lambda: os.path.exists(os.path.join(target, "Uninstall.exe"))))
        for name in ("tieval.exe", "entry.exe", "rte.exe", "README.txt", "LICENSE.txt",
                     "doc/tieval.txt", "doc/data-export.txt", "fonts/DejaVuSans.ttf",
                     "examples/REF.DAT"):
            self.assertTrue(os.path.exists(os.path.join(target, name)), name)
        for program in ("tieval", "entry", "rte"):
            with open(os.path.join(menu, program + ".lnk"), "rb") as f:
                link = f.read()
            self.assertIn((program + ".exe").encode("utf-16-le"), link)
            self.assertIn("C:\\users\\Public\\Documents\\tieval".encode("utf-16-le"), link)
        self.assertTrue(os.path.exists(os.path.join(menu, "README.lnk")))
        self.assertEqual(sorted(os.listdir(os.path.join(target, "examples"))), sorted(os.listdir(start)))
        with open(os.path.join(start, "OVEN1.DAT"), "rb") as f:
            self.assertEqual(b"changed\r\n", f.read())
        # The programs, started as the shortcuts start them, read the examples
        # in their start folder and write beside them.
        result = subprocess.run([*WRAPPER, os.path.join(target, "tieval.exe")],
                                input=b"c\n\nREF.DAT\nN\n\x1b\nk\n", cwd=start,
                                stdout=subprocess.DEVNULL, timeout=30)
        self.assertEqual(0, result.returncode)
        self.assertTrue(os.path.exists(os.path.join(start, "REF.pdf")))
        subprocess.run([*WRAPPER, os.path.join(target, "Uninstall.exe"), "/S"], check=True, timeout=60)
        # The uninstaller goes on from a copy of itself: wait for the files to go.
        self.assertTrue(self.wait_until(lambda: not os.path.exists(os.path.join(target, "tieval.exe"))))
        self.assertTrue(self.wait_until(lambda: not os.path.exists(menu)))
        # The start folder holds the user's files: it stays.
        self.assertTrue(os.path.exists(os.path.join(start, "REF.rep")))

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
