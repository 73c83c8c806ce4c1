"""What a screen reader meets: the calculator on the accessibility bus, read with libatspi and
driven by real X key events (xdotool), as a blind user drives it from the keyboard.

Run by run_on_bus.sh, which provides the X server and the accessibility bus:
    /usr/bin/python3 screen_reader_test.py PATH/TO/rachomat
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = None  # set from the command line

# Every key and what a screen reader says for it: what the key does, never a bare symbol.
SPOKEN = {
    "7": "7", "8": "8", "9": "9", "4": "4", "5": "5", "6": "6", "1": "1", "2": "2", "3": "3",
    "0": "0",
    ",": "Przecinek dziesiętny",
    "=": "Równa się",
    "/": "Dzielenie",
    "*": "Mnożenie",
    "-": "Odejmowanie",
    "+": "Dodawanie",
    "+/-": "Zmiana znaku",
    "X ^2": "Kwadrat",
    "X ^ 3": "Sześcian",
    "sqr": "Pierwiastek kwadratowy",
    "ln": "Logarytm naturalny",
    "log": "Logarytm dziesiętny",
    "SinX": "Sinus",
    "CosX": "Cosinus",
    "CE": "Zerowanie",
    "%": "Procent",
    "tg X": "Tangens",
    "ctg X": "Cotangens",
    "Srednia": "Średnia",
    "Mediana": "Mediana",
    "Wariancja": "Wariancja",
    "Odch.Stand": "Odchylenie standardowe",
    "ZATWIERDZ": "Dodaj liczbę do listy danych",
    "Przegladaj": "Przeglądaj",
    "o programie": "O programie",
}
# Symbols in words: speech synthesizers skip punctuation by default.
KEY_HINTS = {
    "Dodawanie": "Klawisz: plus",
    "Odejmowanie": "Klawisz: minus",
    "Mnożenie": "Klawisz: gwiazdka",
    "Dzielenie": "Klawisz: ukośnik",
    "Procent": "Klawisz: procent",
    "Przecinek dziesiętny": "Klawisze: przecinek lub kropka",
    "Równa się": "Klawisze: Enter lub znak równości",
    "Zerowanie": "Klawisz: Esc (raz: liczba, dwa razy: wszystko)",
    "Zmiana znaku": "Klawisz: F9",
    "7": "Klawisz: 7",
}
# The keys that edit the display's number, Delete among them: the display's own description.
DISPLAY_HINT = ("Klawisze: Backspace usuwa ostatnią cyfrę, Delete zeruje tylko wpisywaną liczbę, "
                "Ctrl+C kopiuje liczbę, Ctrl+V wkleja liczbę")
STATISTICS_KEYS = ["Średnia", "Mediana", "Wariancja", "Odchylenie standardowe",
                   "Dodaj liczbę do listy danych"]
EVENTS = ["object:text-changed", "object:property-change:accessible-name",
          "object:state-changed:focused", "object:state-changed:enabled",
          "object:state-changed:showing", "window:activate",
          "window:deactivate"]
TIMEOUT = 10
# libatspi marks get_action_name deprecated in favour of a call its Python binding lacks.
warnings.filterwarnings("ignore", category=DeprecationWarning, message=".*get_action_name")


def pump(seconds=0.0):
    """Lets libatspi deliver what has arrived (and waits the given time doing so)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.005)


def wait_for(condition, what):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.01)
    raise AssertionError("waited %d s for %s" % (TIMEOUT, what))


def states(accessible):
    return set(accessible.get_state_set().get_states())


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def relation_targets(accessible, relation):
    for r in accessible.get_relation_set():
        if r.get_relation_type() == relation:
            return [r.get_target(i) for i in range(r.get_n_targets())]
    return []


class Event:
    def __init__(self, raw):
        self.type = raw.type
        self.any_data = raw.any_data if isinstance(raw.any_data, str) else None
        try:
            self.role = raw.source.get_role_name()
            self.name = raw.source.get_name()
        except GLib.Error:
            self.role = self.name = None
        self.source = raw.source
        self.detail1 = raw.detail1


class Calculator:
    """One running calculator, found on the bus by its process, with its window focused."""

    def __init__(self, beside=None):
        self.events = []
        self.listener = Atspi.EventListener.new(lambda e: self.events.append(Event(e)))
        for kind in EVENTS:
            self.listener.register(kind)
        # Settings and a session of its own (whether the tape pane shows, the rows), as on a
        # first run; or those of another calculator still running (`beside`), as a second
        # window of the same session has them.
        self.owns_config = beside is None
        self.config = tempfile.mkdtemp(prefix="rachomat-config-") if beside is None \
            else beside.config
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=self.config, XDG_STATE_HOME=os.path.join(self.config, "state"))
        self.process = subprocess.Popen([PROGRAM], env=env, stderr=subprocess.DEVNULL)
        self.app = wait_for(self._find_app, "the program on the accessibility bus")
        self.window = wait_for(lambda: self.top_level("frame"), "the main window")
        # This process's main window by its caption ("Rachomat Tryb Normalny"): xdotool matches
        # any one criterion unless told --all, and names regardless of case, so a bare "Rachomat"
        # would also find another program's window or a tooltip of this one ("rachomat").
        found = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                                str(self.process.pid), "--name", "^Rachomat Tryb"],
                               capture_output=True, text=True, check=True, timeout=TIMEOUT)
        self.window_id = found.stdout.split()[0]
        self.focus_main_window()

    def focus_main_window(self):
        """Gives the main window the keyboard, as a window manager does at start and when a box
        closes (the bare X server of the tests has none, so the focus would go nowhere)."""
        self.events.clear()
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id], check=True,
                       timeout=TIMEOUT)
        self.wait_event(lambda e: e.type == "window:activate" and e.role == "frame",
                        "the main window to be active")

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def close(self):
        for kind in EVENTS:
            self.listener.deregister(kind)
        self.process.kill()
        self.process.wait()
        if self.owns_config:
            shutil.rmtree(self.config, ignore_errors=True)

    def top_level(self, *roles):
        for i in range(self.app.get_child_count()):
            window = self.app.get_child_at_index(i)
            if window is not None and window.get_role_name() in roles and \
                    Atspi.StateType.SHOWING in states(window):
                return window
        return None

    def find(self, name, role=None, within=None):
        for a in descendants(within or self.window):
            if a.get_name() == name and (role is None or a.get_role_name() == role):
                return a
        raise AssertionError("nothing named %r (%s)" % (name, role))

    def display(self):
        return text_of(self.find("Wyświetlacz", "text"))

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=TIMEOUT)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True, timeout=TIMEOUT)

    def press(self, accessible):
        """The screen reader's own way to use a control: a button's "Press" action, a check
        box's "Toggle"."""
        names = [Atspi.Action.get_action_name(accessible, i)
                 for i in range(Atspi.Action.get_n_actions(accessible))]
        wanted = "Toggle" if accessible.get_role_name() == "check box" else "Press"
        assert wanted in names, "%s offers %s" % (accessible.get_name(), names)
        Atspi.Action.do_action(accessible, names.index(wanted))

    def choose_from_menu(self, item):
        """The window's context menu from the keyboard: the menu key (with the focus on a
        control of the keypad), Down until the item has the focus, as it is heard, then Enter."""
        self.events.clear()
        self.key("Menu")
        self.wait_event(lambda e: e.type == "object:state-changed:showing" and e.detail1 == 1
                        and e.role == "popup menu", "the context menu")
        passed = []
        while item not in passed:
            self.events.clear()
            self.key("Down")
            focused = self.wait_event(lambda e: e.type == "object:state-changed:focused" and
                                      e.detail1 == 1 and e.role == "menu item", "the next item")
            # Down from the last item goes round to the first.
            assert focused.name not in passed, "no item %r in %s" % (item, passed)
            passed.append(focused.name)
        self.key("Return")

    def wait_event(self, predicate, what):
        return wait_for(lambda: next((e for e in self.events if predicate(e)), None), what)

    def wait_display(self, text):
        wait_for(lambda: self.display() == text, "the display to read %r" % text)


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.calc = Calculator()

    def tearDown(self):
        self.calc.close()

    def test_every_control_is_named_for_what_it_does(self):
        calc = self.calc
        self.assertEqual(calc.window.get_role_name(), "frame")
        self.assertEqual(calc.window.get_name(), "Rachomat Tryb Normalny")
        buttons = {a.get_name(): a for a in descendants(calc.window)
                   if a.get_role_name() == "push button"}
        self.assertEqual(sorted(buttons), sorted(SPOKEN.values()))
        for name, hint in KEY_HINTS.items():
            self.assertEqual(buttons[name].get_description(), hint)
        self.assertEqual(calc.find("Tryb pracy i zapis do pliku").get_role_name(), "tool bar")
        self.assertEqual(calc.find("Pasek stanu").get_role_name(), "status bar")

        display = calc.find("Wyświetlacz", "text")
        self.assertIn(Atspi.StateType.READ_ONLY, states(display))
        self.assertNotIn(Atspi.StateType.EDITABLE, states(display))
        self.assertEqual(text_of(display), "0")
        self.assertEqual(display.get_description(), DISPLAY_HINT)

        # Each panel is labelled by the label above it and does not repeat its words.
        panels = [a for a in descendants(calc.find("Pasek stanu")) if a.get_role_name() == "label"]
        labels = [calc.find(n, "label") for n in
                  ("Pamięć", "Wynik działania", "Rodzaj działania", "Tryb pracy")]
        self.assertEqual([p.get_name() for p in panels], ["", "", "", "Normalny"])
        for panel, label in zip(panels, labels):
            by = relation_targets(panel, Atspi.RelationType.LABELLED_BY)
            self.assertEqual([t.get_name() for t in by], [label.get_name()])
            self.assertEqual(len(relation_targets(label, Atspi.RelationType.LABEL_FOR)), 1)

    def test_statistics_mode_enables_its_keys_and_changes_the_caption(self):
        calc = self.calc
        for name in STATISTICS_KEYS:
            self.assertNotIn(Atspi.StateType.ENABLED, states(calc.find(name, "push button")))
        calc.press(calc.find("Tryb Statystyczny", "check box"))
        calc.wait_event(lambda e: e.type == "object:property-change:accessible-name" and
                        e.role == "frame" and e.name == "Rachomat Tryb Statystyczny",
                        "the caption change")
        for name in STATISTICS_KEYS:
            key = calc.find(name, "push button")
            wait_for(lambda: Atspi.StateType.ENABLED in states(key), name + " enabled")
        panels = [a for a in descendants(calc.find("Pasek stanu")) if a.get_role_name() == "label"]
        self.assertEqual(panels[0].get_name(), "")  # the blank memory panel says nothing
        self.assertEqual(panels[3].get_name(), "Statystyczny")

    def tape_pane(self):
        """The tape pane, once it shows."""
        return wait_for(lambda: next((a for a in descendants(self.calc.window)
                                      if a.get_name() == "Taśma" and
                                      Atspi.StateType.SHOWING in states(a)), None),
                        "the tape pane")

    def focused_cell(self, name, what):
        """Waits for the focus to come to a table cell of that name."""
        return self.calc.wait_event(lambda e: e.type == "object:state-changed:focused" and
                                    e.detail1 == 1 and e.role == "table cell" and e.name == name,
                                    what)

    def test_the_tape_pane_is_a_table_of_the_rows_and_the_memory_has_an_indicator(self):
        calc = self.calc
        calc.type("12*3")
        calc.wait_display("3")
        calc.key("ctrl+p")
        wait_for(lambda: calc.display().strip() == "36", "the product on the display")
        indicator = wait_for(lambda: next((a for a in descendants(calc.window)
                                           if a.get_name() == "M" and
                                           Atspi.StateType.SHOWING in states(a)), None),
                             "the memory's indicator")
        self.assertEqual(indicator.get_description(), "Pamięć M: 36")
        calc.key("ctrl+t")
        pane = self.tape_pane()
        self.assertEqual(pane.get_role_name(), "table")
        self.assertEqual(Atspi.Table.get_n_rows(pane), 4)
        self.assertEqual(Atspi.Table.get_n_columns(pane), 4)
        self.assertEqual([Atspi.Table.get_column_header(pane, c).get_name() for c in range(4)],
                         ["Lp.", "Kwota", "Znak", "Opis"])
        # A line is heard by its first cell, as one sentence; the others add nothing to it.
        cells = [[Atspi.Table.get_accessible_at(pane, r, c) for c in range(4)] for r in range(4)]
        self.assertEqual({cell.get_role_name() for row in cells for cell in row}, {"table cell"})
        self.assertEqual([row[0].get_name() for row in cells],
                         ["Pozycja 1: 12 razy", "Pozycja 2: 3 równa się", "Pozycja 3: 36 suma",
                          "Pozycja 4: 36 M plus"])
        self.assertEqual({cell.get_name() for row in cells for cell in row[1:]}, {""})
        pane_box = pane.get_extents(Atspi.CoordType.SCREEN)
        for row in cells:
            box = row[0].get_extents(Atspi.CoordType.SCREEN)
            self.assertTrue(pane_box.x <= box.x and box.x + box.width <= pane_box.x +
                            pane_box.width, "the line within the pane")
        # From a key, F6 to the pane's newest line, up and down it, and Esc back to that key.
        five = calc.find("5", "push button")
        five.grab_focus()
        calc.wait_event(lambda e: e.type == "object:state-changed:focused" and e.detail1 == 1
                        and e.name == "5", "the key 5 to have the focus")
        calc.key("F6")
        self.focused_cell("Pozycja 4: 36 M plus", "the newest line to have the focus")
        calc.events.clear()
        calc.key("Up")
        self.focused_cell("Pozycja 3: 36 suma", "the line above to have the focus")
        calc.key("Escape")
        calc.wait_event(lambda e: e.type == "object:state-changed:focused" and e.detail1 == 1
                        and e.name == "5", "the key 5 to have the focus again")
        self.assertEqual(calc.display().strip(), "36")

    def test_a_note_is_written_in_place_and_heard_with_the_line(self):
        calc = self.calc
        calc.type("7,99+5=")
        calc.wait_display(" 12.99")
        calc.key("ctrl+t")
        pane = self.tape_pane()
        calc.key("F6")
        self.focused_cell("Pozycja 3: 12.99 suma, pozycji 2", "the newest line")
        calc.key("Home")
        first = self.focused_cell("Pozycja 1: 7.99 plus", "the first line")
        # Its time, as the tooltip shows it, is its description.
        self.assertRegex(first.source.get_description(), r"^\d\d\.\d\d\.\d{4} \d\d:\d\d$")
        calc.key("F2")
        editor = calc.wait_event(lambda e: e.type == "object:state-changed:focused" and
                                 e.detail1 == 1 and e.role == "text", "the note's editor")
        self.assertEqual(editor.name, "Opis")
        calc.type("Faktura 12/2026")
        calc.key("Return")
        self.focused_cell("Pozycja 1: 7.99 plus, opis Faktura 12/2026", "the line with its note")
        self.assertEqual(Atspi.Table.get_accessible_at(pane, 0, 0).get_name(),
                         "Pozycja 1: 7.99 plus, opis Faktura 12/2026")
        self.assertEqual(calc.display(), " 12.99")  # Enter kept the note and recalled nothing

    def test_a_corrected_row_is_heard_with_what_it_was(self):
        calc = self.calc
        calc.type("9,99+5=")
        calc.wait_display(" 14.99")
        calc.key("ctrl+t")
        pane = self.tape_pane()
        calc.key("F6")
        self.focused_cell("Pozycja 3: 14.99 suma, pozycji 2", "the newest line")
        calc.key("Home")
        self.focused_cell("Pozycja 1: 9.99 plus", "the first line")
        # Right to the amount's column, said by its header; F2 there edits the amount.
        calc.events.clear()
        calc.key("Right")
        wait_for(lambda: self.heard() == ["Kwota"], "the column heard")
        calc.key("F2")
        editor = calc.wait_event(lambda e: e.type == "object:state-changed:focused" and
                                 e.detail1 == 1 and e.role == "text", "the amount's editor")
        self.assertEqual(editor.name, "Kwota")
        self.assertEqual(text_of(editor.source), "9.99")
        calc.events.clear()
        calc.key("ctrl+a")
        calc.type("19.99")
        calc.key("Return")
        line = "Pozycja 1: 19.99 plus, było 9.99"
        cell = self.focused_cell(line, "the corrected line")
        wait_for(lambda: "Poprawiono, taśma przeliczona: 24.99" in self.heard(),
                 "the correction heard")
        calc.wait_display(" 24.99")
        # What it was and when, as the tooltip shows it, is its description.
        self.assertRegex(cell.source.get_description(),
                         r"^było 9\.99, \d\d\.\d\d\.\d{4} \d\d:\d\d$")
        first = Atspi.Table.get_accessible_at(pane, 0, 0)
        self.assertEqual(first.get_name(), line)
        self.assertEqual(first.get_description(), cell.source.get_description())
        self.assertEqual(Atspi.Table.get_accessible_at(pane, 2, 0).get_name(),
                         "Pozycja 3: 24.99 suma, pozycji 2")

    def test_a_day_kept_by_a_new_session_is_listed_and_opened_read_only(self):
        calc = self.calc
        # The program dates the rows by the system's clock: the day is today, read on both sides
        # of the keys should midnight pass in between.
        today = {time.strftime("%d.%m.%Y")}
        calc.type("2+3=")
        calc.wait_display(" 5")
        calc.choose_from_menu("Nowa sesja")
        wait_for(lambda: self.heard() == ["Nowa sesja: taśma, pamięć i GT puste"],
                 "the new session heard")
        calc.choose_from_menu("Poprzednie taśmy…")
        dialog = wait_for(lambda: calc.top_level("dialog"), "the list of kept days")
        today.add(time.strftime("%d.%m.%Y"))
        self.assertEqual(dialog.get_name(), "Poprzednie taśmy")
        days = calc.find("Poprzednie taśmy", "tree", within=dialog)
        wait_for(lambda: Atspi.StateType.FOCUSED in states(days), "the list to have the focus")
        self.assertEqual([Atspi.Table.get_column_header(days, c).get_name() for c in range(4)],
                         ["Dzień", "Pozycje", "GT", "Uwagi"])
        self.assertEqual(Atspi.Table.get_n_rows(days), 1)
        # The line, selected, is heard as one sentence by its first cell.
        line = Atspi.Table.get_accessible_at(days, 0, 0)
        day = line.get_name().split(":")[0]
        self.assertIn(day, today)
        self.assertEqual(line.get_name(), day + ": pozycji 3, GT 5")
        self.assertIn(Atspi.StateType.SELECTED, states(line))
        buttons = [a for a in descendants(dialog) if a.get_role_name() == "push button"]
        self.assertEqual([b.get_name() for b in buttons], ["Otwórz", "Usuń", "Zamknij"])
        self.assertEqual([Atspi.StateType.ENABLED in states(b) for b in buttons], [True] * 3)
        self.assertIn(Atspi.StateType.IS_DEFAULT, states(buttons[0]))

        # Enter opens the day in the pane's place, shown for it, read-only and named by its title.
        calc.events.clear()
        calc.key("Return")
        title = "Taśma z dnia %s, tylko do odczytu" % day
        wait_for(lambda: calc.top_level("dialog") is None, "the list to close")
        pane = wait_for(lambda: next((a for a in descendants(calc.window)
                                      if a.get_role_name() == "table" and
                                      Atspi.StateType.SHOWING in states(a)), None),
                        "the pane with the day")
        wait_for(lambda: pane.get_name() == title, "the pane named by the day")
        self.assertEqual([Atspi.Table.get_accessible_at(pane, r, 0).get_name()
                          for r in range(Atspi.Table.get_n_rows(pane))],
                         ["Pozycja 1: 2 plus", "Pozycja 2: 3 równa się",
                          "Pozycja 3: 5 suma, pozycji 2"])
        label = calc.find(title, "label")
        self.assertIn(Atspi.StateType.SHOWING, states(label))
        wait_for(lambda: self.heard() == [title + ", pozycji 3"], "the day heard")

        # Back to the tape of the session, empty since "Nowa sesja", under its own name.
        calc.focus_main_window()
        calc.choose_from_menu("Wróć do bieżącej taśmy")
        wait_for(lambda: pane.get_name() == "Taśma", "the pane named as the session's tape")
        self.assertEqual(Atspi.Table.get_n_rows(pane), 0)
        wait_for(lambda: Atspi.StateType.SHOWING not in states(label), "the day's title gone")

    def test_the_adding_machine_shows_its_logic_and_count(self):
        calc = self.calc
        calc.key("ctrl+k")
        calc.type("1000+2000-")
        calc.wait_display("-1000")
        indicator = wait_for(lambda: next((a for a in descendants(calc.window)
                                           if a.get_name() == "n 2  \u03a3" and
                                           Atspi.StateType.SHOWING in states(a)), None),
                             "the count and the logic's indicator")
        self.assertEqual(indicator.get_description(), "Pozycji: 2; logika: Sumator")
        calc.key("Return")
        calc.wait_display("-1000")
        wait_for(lambda: indicator.get_name() == "\u03a3", "the count gone after the total")

    def test_typed_digit_and_equals_are_heard(self):
        calc = self.calc
        calc.type("2")
        calc.wait_event(lambda e: e.type == "object:text-changed:insert" and
                        e.name == "Wyświetlacz" and e.any_data == "2", "the typed digit")
        self.assertEqual(calc.display(), "2")
        calc.events.clear()
        calc.type("+3=")
        calc.wait_event(lambda e: e.type == "object:text-changed:insert" and
                        e.name == "Wyświetlacz" and e.any_data == " 5", "the result shown")
        self.assertEqual(calc.display(), " 5")
        change = calc.wait_event(lambda e: e.type == "object:property-change:accessible-name" and
                                 e.role == "label" and e.name == "5", "the result panel")
        by = relation_targets(change.source, Atspi.RelationType.LABELLED_BY)
        self.assertEqual([t.get_name() for t in by], ["Wynik działania"])

    def heard(self):
        """The texts of the notifications that appeared, in order."""
        return [e.name for e in self.calc.events
                if e.type == "object:state-changed:showing" and e.detail1 == 1 and
                e.role == "notification"]

    def test_results_and_the_mode_are_heard_without_a_focus_change(self):
        calc = self.calc
        calc.type("12+3")
        pump(0.3)
        self.assertEqual(self.heard(), [])  # typed digits and a first operator: nothing new
        calc.type("=")
        wait_for(lambda: self.heard() == ["15"], "the result heard")
        calc.events.clear()
        calc.press(calc.find("Tryb Statystyczny", "check box"))
        wait_for(lambda: self.heard() == ["Tryb statystyczny"], "the mode heard")
        calc.events.clear()
        calc.type("9")
        calc.wait_display("9")
        calc.press(calc.find("Pierwiastek kwadratowy", "push button"))
        wait_for(lambda: self.heard() == ["3"], "the square root heard")
        pump(0.3)
        self.assertEqual(self.heard(), ["3"])
        focus = [e for e in calc.events if e.type == "object:state-changed:focused"]
        self.assertEqual(focus, [])

    def expect_box(self, text, default_button):
        """A box that appears as an alert or dialog carrying its text, its default button
        focused; returns it."""
        calc = self.calc
        box = wait_for(lambda: calc.top_level("alert", "dialog"), "a message box")
        self.assertIn(text, [a.get_name() for a in descendants(box)])
        calc.wait_event(lambda e: e.type == "object:state-changed:focused" and e.detail1 == 1 and
                        e.role == "push button" and e.name == default_button,
                        "the focus on " + default_button)
        return box

    def expect_no_box(self):
        wait_for(lambda: self.calc.top_level("alert", "dialog") is None, "the box to close")
        self.calc.focus_main_window()

    def test_message_boxes_are_heard_and_answered_from_the_keyboard(self):
        calc = self.calc
        calc.type("8/0/")
        self.expect_box("Dzielenie przez zero", "OK")
        calc.type("5")  # keys belong to the box while it is open
        calc.key("Return")
        self.expect_no_box()
        calc.wait_display("0")  # the division waits for a divisor that is not zero

        calc.key("Escape")
        calc.type("0")
        calc.wait_display("0")
        calc.press(calc.find("Logarytm dziesiętny", "push button"))
        self.expect_box("Wpisz dane!!!", "OK")
        calc.key("space")
        self.expect_no_box()

        calc.press(calc.find("Zapis do pliku", "check box"))
        calc.type("2+3=")
        box = self.expect_box("Żaden plik nie został otwarty\nczy chcesz teraz otworzyć?", "Tak")
        self.assertEqual(box.get_name(), "o qtwa !!!")
        calc.key("Escape")  # "Nie": no file dialog follows
        self.expect_no_box()
        calc.wait_display(" 5")
        pump(0.3)
        self.assertIsNone(calc.top_level("alert", "dialog"))

    def test_a_whole_calculation_from_the_keyboard_alone(self):
        calc = self.calc
        calc.type("12*3=")
        calc.wait_display(" 36")
        calc.key("Escape")
        calc.wait_display(" 0")
        calc.key("KP_1", "KP_Add", "KP_2", "KP_Enter")
        calc.wait_display(" 3")
        # Delete clears only the number being typed, and says so: the sum goes on with the next
        # number.
        calc.type("4+7,5")
        calc.wait_display("7.5")
        calc.events.clear()
        calc.key("Delete")
        calc.wait_display("0")
        wait_for(lambda: self.heard() == ["0"], "the cleared number heard")
        # Return is equals wherever the focus is, here on a check box; Backspace takes back a
        # typed digit.
        focused = [a for a in descendants(calc.window) if Atspi.StateType.FOCUSED in states(a)]
        self.assertEqual([a.get_role_name() for a in focused], ["check box"])
        calc.type("7*23")  # 4 + 7 shown as 11, times 23
        calc.wait_display("23")
        calc.key("BackSpace")
        calc.wait_display("2")
        calc.key("Return")
        calc.wait_display(" 22")
        pump(0.3)
        self.assertIsNone(calc.top_level("alert", "dialog"))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
