"""Faults: a killed entry, files that cannot be written, input that ends early."""
import os
import resource
import shutil
import signal
import subprocess
import threading
import time
import unittest

from e2e.support import ENTRY, TIEVAL, WRAPPER, ProgramTest, crlf, data_file

REFERENCE = data_file(3, 5, 200, 5, 5, 9000, 10500, 12000, 8000, 11000,
                      220, 5, 5, 3000, 3500, 2800, 4000, 3300,
                      240, 5, 5, 900, 1100, 1000, 950, 1200)


class FaultTest(ProgramTest):
    def test_entry_killed_mid_run_keeps_every_accepted_value(self):
        process = subprocess.Popen([*WRAPPER, ENTRY], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   cwd=self.dir)
        answers = ["c", "", "K.DAT", "Y", "2", "3", "4", "180", "2", "500", "3", "81.5", "80.25"]
        for answer in answers:
            process.stdin.write((answer + "\n").encode())
            process.stdin.flush()
        expected = data_file(2, 3, 4, 180, 2, 500, 3, 81.5, 80.25)
        deadline = time.time() + 10
        while time.time() < deadline and (not os.path.exists(self.path("K.DAT"))
                                          or self.read("K.DAT") != expected):
            time.sleep(0.02)
        process.stdin.write(b"79")  # half an answer, never accepted
        process.stdin.flush()
        process.send_signal(signal.SIGKILL)
        process.wait()
        process.stdin.close()
        self.assertEqual(expected, self.read("K.DAT"))

    def report_failure(self, target, keys):
        self.write("REF.DAT", REFERENCE)
        return self.run_program(TIEVAL, "c\n\nREF.DAT\nN\n" + keys)

    def small_disk(self, kib, read_only=False, files=()):
        """A tmpfs of `kib` KiB holding `files` (name, bytes), mounted in the scratch
        directory; None where this machine allows no mounting."""
        path = self.path("disk%d" % len(os.listdir(self.dir)))
        os.mkdir(path)
        try:
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk" % kib, "tmpfs", path],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError:
            return None
        if mounted.returncode != 0:
            return None
        self.addCleanup(subprocess.run, ["umount", "-l", path])
        for name, content in files:
            with open(os.path.join(path, name), "wb") as f:
                f.write(content)
        if read_only:
            subprocess.run(["mount", "-o", "remount,ro", path], check=True)
        return path

    def run_with_file_size_limit(self, program, script, limit, cwd, *args):
        """Runs program where every write beyond `limit` bytes of a file fails as on a
        full disk (EFBIG; SIGXFSZ ignored): the short write of a full device."""
        def limit_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        result = subprocess.run([program, *args], input=script.encode(), cwd=cwd, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=20, preexec_fn=limit_size)
        return result.returncode, result.stdout.decode("latin-1")

    def test_report_rte_and_picture_on_a_full_disk_end_in_the_failure_form(self):
        # On a tmpfs every file takes at least a page: the data file fills 4 KiB, the
        # data file and the report 8 KiB. Where nothing can be mounted, a file size
        # limit cuts the writes instead (the RTE file is smaller than the report,
        # so it cannot be the only one cut that way). The first three run without
        # the exports, which would fill the disk first; the last fills it with them.
        cases = [
            ("report", 4, 100, "\x1b\nk\n", "Disk full in result report", ["REF.DAT"], True),
            ("RTE file", 8, None, "\x1b\nk\n", "Disk full in RTE data output",
             ["REF.DAT", "REF.rep"], True),
            ("graph picture", 8, 1000, "g\n\x1b\nk\n", "Disk full in thermal endurance graph",
             ["REF.DAT", "REF.rep"], True),
            ("data export", 8, 1000, "\x1b\nk\n", "Disk full in result exports",
             ["REF.DAT", "REF.rep"], False),
        ]
        for name, kib, limit, keys, message, left, only_three in cases:
            with self.subTest(name):
                disk = self.small_disk(kib, files=[("REF.DAT", REFERENCE)])
                script = "c\n\nREF.DAT\nN\n" + keys
                args = ["--no-export"] if only_three else []
                if disk is not None:
                    status, transcript = self.run_program(TIEVAL, script, *args, cwd=disk)
                elif limit is not None:
                    disk = self.path(name)
                    os.mkdir(disk)
                    with open(os.path.join(disk, "REF.DAT"), "wb") as f:
                        f.write(REFERENCE)
                    status, transcript = self.run_with_file_size_limit(TIEVAL, script, limit, disk,
                                                                       *args)
                else:
                    continue
                self.assertEqual(1, status)
                self.assertIn(message + "\nHit any key to return to system", transcript)
                self.assertNotIn("have been saved in", transcript)
                self.assertEqual(sorted(left), sorted(os.listdir(disk)))  # no temporary left

    def test_outputs_that_cannot_be_placed_end_in_the_failure_form_at_once(self):
        cases = [
            ("report where a directory is", "REF.rep", os.mkdir, "\x1b\nk\n",
             "Path/File access error in result report"),
            ("report where a FIFO is", "REF.rep", os.mkfifo, "\x1b\nk\n",
             "Path/File access error in result report"),
            ("RTE file where a FIFO is", "REF.int", os.mkfifo, "\x1b\nk\n",
             "Path/File access error in RTE data output"),
            ("picture where a FIFO is", "REF.png", os.mkfifo, "g\n\x1b\nk\n",
             "Path/File access error in thermal endurance graph"),
        ]
        for name, file, make, keys, message in cases:
            with self.subTest(name):
                make(self.path(file))
                status, transcript = self.report_failure(None, keys)
                self.assertEqual(1, status)
                self.assertIn(message + "\nHit any key to return to system", transcript)
                (os.rmdir if os.path.isdir(self.path(file)) else os.remove)(self.path(file))

    def test_report_in_a_read_only_directory_is_an_access_error(self):
        disk = self.small_disk(64, read_only=True, files=[("REF.DAT", REFERENCE)])
        if disk is None:
            self.skipTest("no tmpfs can be mounted here")
        status, transcript = self.run_program(TIEVAL, "c\n\nREF.DAT\nN\n\x1b\nk\n", cwd=disk)
        self.assertEqual(1, status)
        self.assertIn("Path/File access error in result report\nHit any key", transcript)

    def test_links_named_as_outputs_are_replaced_never_followed(self):
        os.mkdir(self.path("elsewhere"))
        for name in ("REF.rep", "REF.int", "REF.png"):
            self.write(os.path.join("elsewhere", name), b"victim")
            os.symlink(os.path.join("elsewhere", name), self.path(name))
        os.symlink("/sys/devices/system/cpu/online", self.path("OTHER.rep"))
        self.write("OTHER.DAT", REFERENCE)
        status, _ = self.report_failure(None, "g\n\x1b\nk\n")
        self.assertEqual(0, status)
        status, _ = self.run_program(TIEVAL, "c\n\nOTHER.DAT\nN\n\x1b\nk\n")
        self.assertEqual(0, status)
        for name in ("REF.rep", "REF.int", "REF.png", "OTHER.rep"):
            self.assertFalse(os.path.islink(self.path(name)), name)
            self.assertTrue(os.path.isfile(self.path(name)), name)
            if name.startswith("REF"):
                self.assertEqual(b"victim", self.read(os.path.join("elsewhere", name)))
        self.assertTrue(self.read("REF.rep").startswith(b"The result is TI (HIC): 189.4"))
        self.assertEqual(self.read("REF.rep"), self.read("OTHER.rep"))

    def test_concurrent_analyses_of_one_name_leave_whole_files_each_from_one_run(self):
        # REF.DAT and REF.ALT hold different tests and write the same REF.rep, REF.int
        # and REF.png, each report and graph twice. Meanwhile a reader looks at the
        # three files over and over: it must find each whole, as one run wrote it.
        # (The exports, written the same way, are left out: they name the time.)
        other = data_file(3, 5, 180, 5, 5, 9000, 10500, 12000, 8000, 11000,
                          200, 5, 5, 3000, 3500, 2800, 4000, 3300,
                          220, 5, 5, 900, 1100, 1000, 950, 1200)
        names = ("REF.rep", "REF.int", "REF.png")
        keys = "N\ng\nr\ng\nr\n\x1b\nk\n"
        whole = {name: set() for name in names}
        for data, content in (("REF.DAT", REFERENCE), ("REF.ALT", other)):
            self.write(data, content)
            status, _ = self.run_program(TIEVAL, "c\n\n%s\n%s" % (data, keys), "--no-export")
            self.assertEqual(0, status)
            for name in names:
                whole[name].add(self.read(name))
        self.assertTrue(all(len(versions) == 2 for versions in whole.values()))
        seen = []
        running = threading.Event()
        running.set()

        def look():
            while running.is_set():
                for name in names:
                    try:
                        content = self.read(name)
                    except FileNotFoundError:
                        continue
                    if content not in whole[name]:
                        seen.append((name, len(content)))

        reader = threading.Thread(target=look)
        reader.start()
        try:
            for _ in range(25):
                runs = [subprocess.Popen([TIEVAL, "--no-export"], stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, cwd=self.dir)
                        for _ in range(2)]
                for run, data in zip(runs, ("REF.DAT", "REF.ALT")):
                    run.stdin.write(("c\n\n%s\n%s" % (data, keys)).encode())
                    run.stdin.close()
                self.assertEqual([0, 0], [run.wait(timeout=20) for run in runs])
        finally:
            running.clear()
            reader.join()
        self.assertEqual([], seen[:5])
        self.assertEqual(["REF.ALT", "REF.DAT"] + sorted(names), sorted(os.listdir(self.dir)))

    def test_special_files_named_as_the_data_file_are_refused_at_once(self):
        os.mkfifo(self.path("FIFO.DAT"))
        os.symlink("LOOP.DAT", self.path("LOOP.DAT"))
        cases = [
            ("FIFO without a writer", "", "FIFO.DAT", "Path/File access error"),
            ("endless device", "/dev", "zero", "Path/File access error"),
            ("full device", "/dev", "full", "Path/File access error"),
            ("link loop", "", "LOOP.DAT", "Path not found"),
        ]
        for name, directory, file, message in cases:
            with self.subTest(name):
                status, transcript = self.run_program(
                    TIEVAL, "c\n%s\n%s\nN\nk\n" % (directory, file), timeout=10)
                self.assertEqual(1, status)
                self.assertIn(message + " in test data loading\nHit any key", transcript)

    def test_entry_forces_every_accepted_value_to_disk(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not on this machine")
        if subprocess.run(["strace", "-o", os.devnull, "true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("strace may not trace here (ptrace not allowed)")
        trace = self.path("trace")
        script = "c\n\nS.DAT\nN\n1\n3\n180\n3\n2\n820\n950\n"
        # LeakSanitizer cannot run under ptrace: in a sanitizer build it would
        # fail the program at its end.
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run(["strace", "-f", "-o", trace, "-e",
                                 "trace=openat,write,fdatasync,fsync", ENTRY],
                                input=script.encode(), cwd=self.dir, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=20, env=env)
        self.assertEqual(0, result.returncode)
        with open(trace) as f:
            calls = [line.split(None, 1)[1] for line in f]
        created = next(i for i, call in enumerate(calls) if "S.DAT" in call and "O_CREAT" in call)
        fd = calls[created].rsplit("=", 1)[1].strip()
        directory_synced = [call for call in calls[created:created + 3] if call.startswith("fsync(")]
        self.assertEqual(1, len(directory_synced), calls[created:created + 3])
        on_file = [call.split("(", 1)[0] for call in calls[created:]
                   if call.startswith("write(%s," % fd) or call.startswith("fdatasync(%s)" % fd)]
        self.assertEqual(["write", "fdatasync"] * 7, on_file)

    def test_entry_on_a_full_disk_leaves_only_complete_lines(self):
        # The 2000 times of 7 bytes each cannot fit, and the last that fits in part
        # is cut mid-number (4094 bytes in whole lines, then " 90" of " 904 ").
        script = "c\n\nF.DAT\nN\n1\n2000\n180\n20\n2000\n" + "904\n" * 2000
        disk = self.small_disk(4)
        if disk is not None:
            status, transcript = self.run_program(ENTRY, script, cwd=disk)
        else:
            disk = self.dir
            status, transcript = self.run_with_file_size_limit(ENTRY, script, 4096, disk)
        self.assertEqual(1, status)
        self.assertIn("Disk full in data entry\nHit any key to return to system", transcript)
        with open(os.path.join(disk, "F.DAT"), "rb") as f:
            content = f.read()
        self.assertEqual(4094, len(content))
        self.assertTrue(content.endswith(b" 904 \r\n"))
        self.assertEqual(content.count(b"\r\n"), len(content.split(b"\r\n")) - 1)
        self.assertEqual(crlf(" 1 ", " 2000 ", " 180 ", " 20 ", " 2000 ", *[" 904 "] * 580),
                         content)

    def test_entry_refuses_a_link_or_special_file_as_its_data_file_at_once(self):
        self.write("victim", b"precious")
        os.symlink("victim", self.path("LINK.DAT"))
        os.mkfifo(self.path("FIFO.DAT"))
        os.mkdir(self.path("real"))
        os.symlink("real", self.path("via"))
        for name in ("LINK.DAT", "FIFO.DAT"):
            with self.subTest(name):
                status, transcript = self.run_program(ENTRY, "c\n\n%s\nN\n0\n0\n" % name,
                                                      timeout=10)
                self.assertEqual(1, status)
                self.assertIn("Path/File access error in data entry\nHit any key", transcript)
        self.assertEqual(b"precious", self.read("victim"))
        self.assertTrue(os.path.islink(self.path("LINK.DAT")))
        status, _ = self.run_program(ENTRY, "c\nvia\nX.DAT\nN\n0\n0\n")
        self.assertEqual(0, status)
        self.assertEqual(data_file(0, 0), self.read(os.path.join("real", "X.DAT")))

    def run_with_output(self, program, args, script, output):
        """Runs program with standard output on /dev/full or closed; (status, stderr)."""
        command = " ".join([program] + list(args))
        redirect = ">/dev/full" if output == "full" else ">&-"
        result = subprocess.run(["sh", "-c", "exec %s %s" % (command, redirect)], input=script.encode(),
                                cwd=self.dir, stderr=subprocess.PIPE, timeout=20)
        return result.returncode, result.stderr.decode("latin-1")

    def test_a_transcript_that_cannot_be_written_is_said_on_standard_error(self):
        self.write("REF.DAT", REFERENCE)
        lost = "Standard output could not be written: its text is lost\n"
        cases = [
            ("analysis", TIEVAL, [], "c\n\nREF.DAT\nN\n\x1b\nk\n", lost),
            ("failure", TIEVAL, [], "c\n\nNONE.DAT\nN\nk\n",
             lost + "File not found in test data loading\n"),
            ("batch", TIEVAL, ["--batch", "--kind=nd", "REF.DAT"], "", lost),
            ("entry", ENTRY, [], "c\n\nE.DAT\nN\n1\n3\n180\n3\n1\n820\n", lost),
            ("help", ENTRY, ["--help"], "", lost),
        ]
        for output in ("full", "closed"):
            if output == "full" and not os.path.exists("/dev/full"):
                continue
            for name, program, args, script, message in cases:
                with self.subTest(output=output, case=name):
                    status, errors = self.run_with_output(program, args, script, output)
                    self.assertEqual(1, status)
                    self.assertEqual(message, errors)
                    if name == "entry":
                        # No file took the closed output's place: the data file holds
                        # the values and nothing of the transcript.
                        self.assertEqual(data_file(1, 3, 180, 3, 1, 820), self.read("E.DAT"))
        status, _ = self.run_program(TIEVAL, "c\n\nREF.DAT\nN\n\x1b\nk\n")
        self.assertEqual(0, status)

    def test_end_of_input_at_every_kind_of_wait(self):
        cases = [
            ("line answer", ENTRY, "c\n", 1, "Input past end of file"),
            ("kind question", ENTRY, "c\n\nE.DAT\n", 1, "Input past end of file"),
            ("report key counts as Esc, final key too", TIEVAL, "c\n\nREF.DAT\nN\n", 0,
             "Press any key to finish"),
            ("graph key counts as Esc", TIEVAL, "c\n\nREF.DAT\nN\ng\n", 0, "Press any key to finish"),
            ("failure key", TIEVAL, "c\n\nNONE.DAT\nN\n", 1, "Hit any key to return to system"),
            ("coefficient prompt", TIEVAL, "c\n\nINC.DAT\nN\n0.1\n", 1, "Input past end of file"),
        ]
        self.write("REF.DAT", REFERENCE)
        self.write("INC.DAT", data_file(3, 5, 200, 5, 4, 1, 2, 3, 4, 220, 2, 2, 1, 2, 240, 2, 2, 1, 2))
        for name, program, script, status, text in cases:
            with self.subTest(name):
                got_status, transcript = self.run_program(program, script, timeout=10)
                self.assertEqual(status, got_status)
                self.assertIn(text, transcript)


if __name__ == "__main__":
    unittest.main()
