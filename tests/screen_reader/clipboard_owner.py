"""Holds a text on the X clipboard until it is ended, as a program the user copied from does.

    /usr/bin/python3 clipboard_owner.py TEXT    (prints "ready" once the text is there)
"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)
print("ready", flush=True)
Gtk.main()
