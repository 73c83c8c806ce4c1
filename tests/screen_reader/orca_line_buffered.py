"""Runs the installed Orca with its debug file written line by line, so that a test reads what
Orca has said as soon as it says it, and nothing is lost when Orca is ended.

    /usr/bin/python3 orca_line_buffered.py --debug-file=FILE [other Orca arguments]
"""

import builtins
import runpy
import sys

debug_file = next(a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file="))
system_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and mode == "w":
        return system_open(file, mode, 1, *args[1:], **kwargs)
    return system_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
