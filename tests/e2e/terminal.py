"""Driving a program on a pseudo-terminal."""
import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time


class PtyProgram:
    """A program whose standard input, output and error are one pseudo-terminal."""

    def __init__(self, argv, cwd, rows=30, columns=100):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        attributes = termios.tcgetattr(self.slave)
        attributes[3] |= termios.ECHOCTL  # a setting the program must give back as it found it
        termios.tcsetattr(self.slave, termios.TCSANOW, attributes)
        self.modes_before = termios.tcgetattr(self.slave)
        self.process = subprocess.Popen(argv, cwd=cwd, stdin=self.slave, stdout=self.slave,
                                        stderr=self.slave, start_new_session=True,
                                        preexec_fn=self._take_terminal)
        self.output = b""

    def _take_terminal(self):
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    def read_until(self, text, timeout=10):
        """Reads output until `text` (bytes) has appeared; returns everything read."""
        deadline = time.time() + timeout
        while text not in self.output:
            left = deadline - time.time()
            if left <= 0:
                raise AssertionError("did not see %r in %r" % (text, self.output[-500:]))
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError("output ended before %r" % text)
                self.output += chunk
        return self.output

    def send(self, data, pause=0.15):
        os.write(self.master, data)
        time.sleep(pause)

    def signal(self, number):
        os.kill(self.process.pid, number)

    def wait(self, timeout=10):
        """Waits for the end, draining output; returns the exit status."""
        deadline = time.time() + timeout
        while self.process.poll() is None and time.time() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:
                    pass
        status = self.process.wait(timeout=1)
        while select.select([self.master], [], [], 0.05)[0]:  # what it wrote last
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.output += chunk
        return status

    def hang_up(self):
        """Closes the terminal, as closing its window does: the program gets SIGHUP."""
        os.close(self.master)
        self.master = None

    def modes_now(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.master is not None:
            os.close(self.master)
        os.close(self.slave)


class TmuxProgram:
    """A program in a detached tmux session of its own, for reading its screen."""

    def __init__(self, command, cwd, name, rows=25, columns=80):
        self.name = name
        subprocess.run(["tmux", "kill-session", "-t", name], stderr=subprocess.DEVNULL)
        subprocess.run(["tmux", "new-session", "-d", "-s", name, "-x", str(columns), "-y", str(rows),
                        "-c", cwd, command], check=True)

    def send(self, *keys, pause=0.2):
        subprocess.run(["tmux", "send-keys", "-t", self.name, *keys], check=True)
        time.sleep(pause)

    def rows(self):
        out = subprocess.run(["tmux", "capture-pane", "-p", "-t", self.name], check=True,
                             stdout=subprocess.PIPE).stdout.decode()
        return out.split("\n")

    def wait_for(self, text, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            rows = self.rows()
            if any(text in row for row in rows):
                return rows
            time.sleep(0.1)
        raise AssertionError("did not see %r in %r" % (text, self.rows()))

    def close(self):
        subprocess.run(["tmux", "kill-session", "-t", self.name], stderr=subprocess.DEVNULL)
