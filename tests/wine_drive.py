"""Where the tests make their scratch directories when the programs run under
Wine: on Wine's drive C:, so that the drive letter c that the scripts type
names the drive the program runs on, as on a Windows PC."""
import os
import subprocess
import tempfile


def scratch_parent(wrapper, program):
    """The directory for scratch directories (None: the system's default)."""
    if not wrapper or not os.path.basename(wrapper[0]).startswith("wine"):
        return None
    prefix = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
    drive_c = os.path.join(prefix, "drive_c")
    if not os.path.isdir(drive_c):
        # The first start under Wine makes its prefix, and with it drive C:.
        subprocess.run(wrapper + [program, "--version"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
    parent = os.path.join(drive_c, "tmp")
    os.makedirs(parent, exist_ok=True)
    return parent


def make_scratch(wrapper, program, prefix):
    """A new scratch directory, on drive C: under Wine."""
    return tempfile.mkdtemp(prefix=prefix, dir=scratch_parent(wrapper, program))
