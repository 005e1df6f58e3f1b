"""The print figures' fonts: a font file that holds no font is "Bad font file",
a missing one "File not found", and FreeType is let go either way (under the
sanitizer build LeakSanitizer would end the run with a status of its own).
Each run sees the fonts changed in a mount namespace of its own; where none
can be made (no user namespaces), the test is skipped."""
import os
import subprocess
import unittest

from e2e.support import PRINT_FIGURES, TIEVAL, ProgramTest

DEJAVU = "/usr/share/fonts/truetype/dejavu"


def namespaces_available():
    try:
        return subprocess.run(["unshare", "--mount", "--map-root-user", "true"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        return False


@unittest.skipUnless(PRINT_FIGURES and os.path.isdir(DEJAVU), "no print figures, or not Debian's fonts")
@unittest.skipUnless(namespaces_available(), "no mount namespace can be made here")
class FontFileTest(ProgramTest):
    def run_with_fonts(self, mount):
        """tieval --batch on REF.DAT where `mount` (a shell command) has changed the fonts."""
        # Under the sanitizers, whole stacks, so that the leak fontconfig makes
        # reading its configuration is told by its place (tests/lsan_suppressions.txt).
        environment = dict(os.environ)
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0"
        result = subprocess.run(["unshare", "--mount", "--map-root-user", "sh", "-c",
                                 mount + ' && exec "$0" --batch --kind=nd REF.DAT', TIEVAL],
                                cwd=self.dir, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=60, env=environment)
        return result.returncode, result.stderr.decode()

    def test_a_font_that_cannot_be_read_is_named(self):
        self.copy_example("REF.DAT")
        with open(os.path.join(DEJAVU, "DejaVuSans.ttf"), "rb") as f:
            self.write("cut.ttf", f.read()[:1000])
        self.write("text.ttf", b"not a font\n" * 100)
        cases = [
            ("a font cut short", "DejaVuSans.ttf", "cut.ttf", "DejaVu Sans Book"),
            ("text, after a face that loaded", "DejaVuSans-Bold.ttf", "text.ttf", "DejaVu Sans Bold"),
            ("an empty file, after two faces that loaded", "DejaVuSansMono.ttf", "empty.ttf",
             "DejaVu Sans Mono Book"),
        ]
        self.write("empty.ttf", b"")
        for name, font, replacement, face in cases:
            with self.subTest(name):
                path = os.path.join(DEJAVU, font)
                mount = "mount --bind %s %s" % (self.path(replacement), path)
                self.assertEqual((1, "REF.DAT: Bad font file in print figures: the font %s (%s)\n"
                                  % (face, path)), self.run_with_fonts(mount))

    def test_a_missing_font_is_file_not_found(self):
        self.copy_example("REF.DAT")
        self.assertEqual((1, "REF.DAT: File not found in print figures: the font DejaVu Sans Book"
                          " (Debian package fonts-dejavu-core)\n"),
                         self.run_with_fonts("mount -t tmpfs none " + DEJAVU))


if __name__ == "__main__":
    unittest.main()
