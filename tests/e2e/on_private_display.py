"""Runs a command on a private Xvfb display with openbox, as on a player's
desktop, and ends with the command's status:

    python3 tests/e2e/on_private_display.py COMMAND [ARGUMENT ...]"""

import subprocess
import sys

from harness import private_display

if __name__ == "__main__":
    try:
        with private_display(window_manager=True):
            status = subprocess.run(sys.argv[1:]).returncode
    except AssertionError as error:
        print(f"{error}: the tests that need a window cannot run", file=sys.stderr)
        status = 1
    sys.exit(status)
