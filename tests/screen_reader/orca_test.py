"""What a blind user hears: the calculator driven from the keyboard with the real screen reader,
Orca, running beside it under a window manager. What Orca says is read from its debug file,
whose "SPEECH OUTPUT" lines are every utterance (speech goes to speech-dispatcher with
espeak-ng, whose sound goes nowhere).

Run by run_on_bus.sh, which provides the X server and the accessibility bus:
    /usr/bin/python3 orca_test.py PATH/TO/rachomat
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader_test  # noqa: E402
from screen_reader_test import Calculator, pump, states, wait_for  # noqa: E402
from gi.repository import Atspi  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# An utterance, then the voice it was spoken in: "SPEECH OUTPUT: '15.'{'established': ...}".
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*\{")
# How long Orca must stay silent before an action counts as fully heard.
QUIET = 0.8
ORCA_START = 60


def selection(text):
    """Whether Orca speaks of selected text ("zaznaczono", "Odznaczono tekst")."""
    return re.search(r"\b(za|od)znaczono\b", text.lower()) is not None


def spoken(text):
    """An utterance as words: without Orca's closing full stop and the blank of a sign."""
    return text.strip().rstrip(".").strip()


class Orca:
    """Orca on the test's X server and accessibility bus, in a home folder of its own."""

    def __init__(self, folder):
        self.log = os.path.join(folder, "orca-debug.txt")
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(folder, "orca-settings"))
        # espeak-ng through speech-dispatcher, its sound to libao's null device: without a
        # sound card, opening the usual outputs fails and speech-dispatcher stops answering.
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n'
                    'DefaultLanguage "pl"\n'
                    'AudioOutputMethod "libao"\n')
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        # Orca as a Polish user has it, its messages and its voice's language from the locale:
        # Polish, made here for the test alone (LOCPATH) when the system has not generated it.
        locales = os.path.join(folder, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "pl_PL", "-f", "UTF-8",
                        os.path.join(locales, "pl_PL.UTF-8")], check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_RUNTIME_DIR=runtime, LOCPATH=locales, LANG="pl_PL.UTF-8",
                   LANGUAGE="pl")
        env.pop("LC_ALL", None)
        self.env = env
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
        # The debug file is written line by line.
        self.output = open(os.path.join(folder, "orca-output.txt"), "w")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_line_buffered.py"),
             "--debug-file=" + self.log, "-u", os.path.join(folder, "orca-settings")],
            env=env, stdout=self.output, stderr=subprocess.STDOUT)
        try:
            # Starting takes Orca a few seconds (longer on a busy machine); it then says so.
            deadline = time.monotonic() + ORCA_START
            while "Czytnik ekranowy jest włączony." not in self.said():
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise AssertionError("Orca did not start")
                time.sleep(0.1)
        except AssertionError:
            self.close()
            with open(os.path.join(folder, "orca-output.txt")) as f:
                sys.stderr.write(f.read())
            raise

    def said(self, since=0):
        """Every utterance from the given one on."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as f:
            utterances = [m.group(1) for m in map(UTTERANCE.search, f) if m]
        return utterances[since:]

    def mark(self):
        return len(self.said())

    def hear(self, since, predicate, what):
        """Waits until an utterance satisfies the predicate, then until Orca has been quiet for
        a while; returns everything said since the mark."""
        wait_for(lambda: any(predicate(u) for u in self.said(since)), what)
        count = -1
        while count != len(self.said(since)):
            count = len(self.said(since))
            pump(QUIET)
        return self.said(since)

    def close(self):
        for process in (self.process, self.window_manager):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.output.close()
        # Orca started speech-dispatcher, which would outlive it: ended by its pid.
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        if os.path.exists(pid_file):
            with open(pid_file) as f:
                try:
                    os.kill(int(f.read().strip()), signal.SIGTERM)
                except (ValueError, ProcessLookupError):
                    pass


class ManagedCalculator(Calculator):
    """The calculator under the window manager, which gives a new window the focus itself."""

    def focus_main_window(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window_id], check=True,
                       timeout=screen_reader_test.TIMEOUT)
        wait_for(lambda: Atspi.StateType.ACTIVE in states(self.window), "the window active")


class OrcaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="rachomat-orca-")
        cls.orca = Orca(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.orca.close()
        if os.environ.get("RACHOMAT_KEEP_ORCA_LOG"):
            shutil.copy(cls.orca.log, os.environ["RACHOMAT_KEEP_ORCA_LOG"])
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        start = self.orca.mark()
        self.calc = ManagedCalculator()
        # Orca has met the window and the check box that has the focus at start.
        self.orca.hear(start, lambda u: u.startswith("Tryb Statystyczny"), "the first focus")

    def tearDown(self):
        self.calc.close()

    def results(self, said, text):
        """How often a text was said on its own (a notification's role word allowed)."""
        return sum(1 for u in said if spoken(u) in (text, "powiadomienie " + text))

    def clear(self):
        """CE from the keyboard, heard as the display's new text."""
        start = self.orca.mark()
        self.calc.key("Escape")
        said = self.orca.hear(start, lambda u: self.results([u], "0"), "CE heard")
        self.assertEqual(self.results(said, "0"), 1, said)

    def test_results_are_heard_once_without_a_focus_change(self):
        # (keys, result heard): equals, a chained step, percent; each after CE.
        cases = [("12+3=", "15"), ("2+3+", "5"), ("200+10%", "220")]
        for keys, result in cases:
            with self.subTest(keys=keys):
                self.clear()
                start = self.orca.mark()
                self.calc.type(keys)
                said = self.orca.hear(start, lambda u: self.results([u], result),
                                      "%s heard after %s" % (result, keys))
                self.assertEqual(self.results(said, result), 1, said)
                # Only the key echo and the result: no panel, no focus change.
                self.assertEqual([spoken(u) for u in said if not self.results([u], result)
                                  and not u.endswith(" ")], [], said)

    def test_a_function_key_is_heard(self):
        calc = self.calc
        calc.type("9")
        calc.wait_display("9")
        start = self.orca.mark()
        calc.press(calc.find("Pierwiastek kwadratowy", "push button"))
        said = self.orca.hear(start, lambda u: self.results([u], "3"), "the square root")
        self.assertEqual(self.results(said, "3"), 1, said)

    def test_statistics_mode_and_a_figure_are_heard(self):
        start = self.orca.mark()
        self.calc.key("space")  # on the check box "Tryb Statystyczny", focused at start
        said = self.orca.hear(start, lambda u: self.results([u], "Tryb statystyczny"),
                              "the mode heard")
        self.assertEqual(self.results(said, "Tryb statystyczny"), 1, said)
        # A statistics figure: the mean of 4 and 8.
        calc = self.calc
        # (A screen reader's "Press" clicks a moment later: each step waits for what it shows.)
        for number in ("4", "8"):
            calc.type(number)
            calc.wait_display(number)
            calc.press(calc.find("Dodaj liczbę do listy danych", "push button"))
            calc.wait_display("0")
        start = self.orca.mark()
        calc.press(calc.find("Średnia", "push button"))
        said = self.orca.hear(start, lambda u: self.results([u], "6"), "the mean heard")
        self.assertEqual(self.results(said, "6"), 1, said)
        start = self.orca.mark()
        self.calc.key("space")
        said = self.orca.hear(start, lambda u: self.results([u], "Tryb normalny"),
                              "the mode heard")
        self.assertEqual(self.results(said, "Tryb normalny"), 1, said)

    def test_the_display_is_heard_once_by_tab(self):
        calc = self.calc
        start = self.orca.mark()
        calc.type("12*3=")
        self.orca.hear(start, lambda u: self.results([u], "36"), "the result")
        start = self.orca.mark()
        calc.key("Tab", "Tab")  # past "Zapis do pliku"; "Przegladaj" is disabled
        said = self.orca.hear(start, lambda u: u.startswith("Wyświetlacz"), "the display")
        self.assertEqual(sum(1 for u in said if "36" in u), 1, said)
        self.assertEqual([u for u in said if selection(u)], [], said)
        start = self.orca.mark()
        calc.key("Tab")
        said = self.orca.hear(start, lambda u: u.startswith("7"), "the next key")
        self.assertEqual([u for u in said if selection(u)], [], said)

    def test_delete_is_heard_and_the_sum_goes_on(self):
        calc = self.calc
        calc.type("20+7")
        calc.wait_display("7")
        start = self.orca.mark()
        calc.key("Delete")  # only the 7 goes
        said = self.orca.hear(start, lambda u: self.results([u], "0"), "the cleared number")
        self.assertEqual(self.results(said, "0"), 1, said)
        start = self.orca.mark()
        calc.type("5=")
        said = self.orca.hear(start, lambda u: self.results([u], "25"), "the sum heard")
        self.assertEqual(self.results(said, "25"), 1, said)

    def copied(self, text):
        """Another program holds the text on the clipboard (the test itself cannot: it would
        have to answer the calculator while waiting for the calculator's answer)."""
        owner = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "clipboard_owner.py"),
                                  text], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True)
        self.addCleanup(lambda: (owner.kill(), owner.wait(), owner.stdout.close()))
        self.assertEqual(owner.stdout.readline().strip(), "ready")

    def test_a_paste_is_heard_when_refused(self):
        calc = self.calc
        self.copied("-2,5E3")
        calc.key("ctrl+v")
        calc.wait_display("-2500")
        for text, heard in (("abc", "Schowek nie zawiera liczby"),
                            ("1234567890123456789", "Liczba ma więcej niż 15 cyfr")):
            self.copied(text)
            start = self.orca.mark()
            calc.key("ctrl+v")
            said = self.orca.hear(start, lambda u, heard=heard: self.results([u], heard),
                                  "the refusal heard")
            self.assertEqual(self.results(said, heard), 1, said)
            self.assertEqual(calc.display(), "-2500")

    def test_the_memory_is_heard(self):
        calc = self.calc
        calc.type("12*3")
        calc.wait_display("3")
        calc.key("ctrl+p")
        calc.type("5*4")
        calc.wait_display("4")
        start = self.orca.mark()
        calc.key("ctrl+p")
        said = self.orca.hear(start, lambda u: self.results([u], "Pamięć M: 56"), "M+ heard")
        self.assertEqual(self.results(said, "Pamięć M: 56"), 1, said)
        start = self.orca.mark()
        calc.key("ctrl+l")
        said = self.orca.hear(start, lambda u: self.results([u], "Pamięć M pusta"), "MC heard")
        self.assertEqual(self.results(said, "Pamięć M pusta"), 1, said)

    def test_a_change_of_setting_is_heard(self):
        calc = self.calc
        for keys, text in [("ctrl+shift+d", "Miejsca po przecinku: F, zaokrąglanie w górę"),
                           ("ctrl+d", "Miejsca po przecinku: 0, zaokrąglanie w górę")]:
            start = self.orca.mark()
            calc.key(keys)
            said = self.orca.hear(start, lambda u: self.results([u], text), "%s heard" % keys)
            self.assertEqual(self.results(said, text), 1, said)
        calc.type("10/4=")
        calc.wait_display(" 3")

    def test_a_column_of_the_adding_machine_is_heard(self):
        calc = self.calc
        start = self.orca.mark()
        calc.key("ctrl+k")
        said = self.orca.hear(start, lambda u: self.results([u], "Logika: Sumator"),
                              "Ctrl+K heard")
        self.assertEqual(self.results(said, "Logika: Sumator"), 1, said)
        calc.type("1000+2000+3000+")
        calc.wait_display(" 6000")
        for keys, text in [("ctrl+Return", "Podsuma 6000"), ("Return", "Suma 6000, pozycji 3")]:
            start = self.orca.mark()
            calc.key(keys)
            said = self.orca.hear(start, lambda u: self.results([u], text), "%s heard" % keys)
            self.assertEqual(self.results(said, text), 1, said)

    def test_a_vat_result_and_the_grand_total_are_heard(self):
        calc = self.calc
        # +VAT finishes the sum as = does, and the sum goes into GT.
        calc.type("60+40")
        calc.wait_display("40")
        for keys, text in [("ctrl+b", "Netto 100, VAT 23, brutto 123"),
                           ("ctrl+g", "Suma GT: 100, pozycji: 1")]:
            start = self.orca.mark()
            calc.key(keys)
            said = self.orca.hear(start, lambda u: self.results([u], text), "%s heard" % keys)
            self.assertEqual(self.results(said, text), 1, said)

    def heard_line(self, keys, line):
        """Keys that bring a line of the tape pane under the focus: the line is heard once, as
        the program says it (none of its cells again on its own), then its time as its tooltip
        shows it. Returns what was heard before the line, key echoes left out."""
        start = self.orca.mark()
        self.calc.key(keys)
        said = self.orca.hear(start, lambda u: spoken(u) == line, "%r after %s" % (line, keys))
        words = [spoken(u) for u in said if not u.endswith(" ")]  # key echoes end with a blank
        self.assertEqual(words[-2:-1], [line], said)
        self.assertRegex(words[-1], r"^\d\d\.\d\d\.\d{4} \d\d:\d\d$")
        self.assertEqual(words.count(line), 1, said)
        return words[:-2]

    def test_the_tape_panes_lines_are_heard_and_noted(self):
        calc = self.calc
        calc.type("12*3")
        calc.wait_display("3")
        start = self.orca.mark()
        calc.key("ctrl+p")
        self.orca.hear(start, lambda u: self.results([u], "Pamięć M: 36"), "M+ heard")
        calc.key("ctrl+t")
        wait_for(lambda: any(a.get_name() == "Taśma" and Atspi.StateType.SHOWING in states(a)
                             for a in screen_reader_test.descendants(calc.window)), "the pane")
        # Entering the pane, the pane itself first, and its size.
        before = self.heard_line("F6", "Pozycja 4: 36 M plus")
        self.assertEqual(before[-2], "Taśma", before)
        self.assertEqual(self.heard_line("Up", "Pozycja 3: 36 suma"), [])
        self.assertEqual(self.heard_line("Up", "Pozycja 2: 3 równa się"), [])
        # F2: the note's editor, heard by its name; Enter keeps the note, heard with the line.
        start = self.orca.mark()
        calc.key("F2")
        self.orca.hear(start, lambda u: spoken(u).startswith("Opis"), "the note's editor")
        calc.type("Faktura 12")
        self.assertEqual(self.heard_line("Return", "Pozycja 2: 3 równa się, opis Faktura 12"), [])
        # Back in the pane from the keypad, the line with the focus is heard again.
        start = self.orca.mark()
        calc.key("Escape")
        self.orca.hear(start, lambda u: u.startswith("Tryb Statystyczny"), "the keypad")
        self.assertEqual(self.heard_line("F6", "Pozycja 2: 3 równa się, opis Faktura 12")[-2],
                         "Taśma")

    def test_a_correction_is_heard(self):
        calc = self.calc
        calc.type("9,99+5=")
        calc.wait_display(" 14.99")
        calc.key("ctrl+t")
        wait_for(lambda: any(a.get_name() == "Taśma" and Atspi.StateType.SHOWING in states(a)
                             for a in screen_reader_test.descendants(calc.window)), "the pane")
        self.heard_line("F6", "Pozycja 3: 14.99 suma, pozycji 2")
        self.heard_line("Home", "Pozycja 1: 9.99 plus")
        # Right to the amount's column, heard by its header; F2 there: the amount's editor.
        start = self.orca.mark()
        calc.key("Right")
        said = self.orca.hear(start, lambda u: self.results([u], "Kwota"), "the column")
        self.assertEqual(self.results(said, "Kwota"), 1, said)
        start = self.orca.mark()
        calc.key("F2")
        self.orca.hear(start, lambda u: spoken(u).startswith("Kwota"), "the amount's editor")
        calc.key("ctrl+a")
        calc.type("19.99")
        start = self.orca.mark()
        calc.key("Return")
        heard = "Poprawiono, taśma przeliczona: 24.99"
        said = self.orca.hear(start, lambda u: self.results([u], heard), "the correction")
        self.assertEqual(self.results(said, heard), 1, said)
        # Never the line as it was: the row's new amount is all that is heard of it.
        self.assertNotIn("Pozycja 1: 9.99 plus", [spoken(u) for u in said], said)

    def test_kept_days_are_heard_line_by_line_and_one_opens_read_only(self):
        calc = self.calc
        # Two tapes put away by "Nowa sesja": two days of today, the newer one numbered.
        for keys, shown in (("2+3=", " 5"), ("4+4=", " 8")):
            calc.type(keys)
            calc.wait_display(shown)
            start = self.orca.mark()
            calc.choose_from_menu("Nowa sesja")
            heard = "Nowa sesja: taśma, pamięć i GT puste"
            said = self.orca.hear(start, lambda u: self.results([u], heard), "the new session")
            self.assertEqual(self.results(said, heard), 1, said)
        day = time.strftime("%d.%m.%Y")
        older, newer = day + ": pozycji 3, GT 5", day + " (2): pozycji 3, GT 8"
        cells = {"3", "5", "8"}  # the rows' and the GT's cells, which the lines say already
        # The dialog by its title (the menu's item ends with an ellipsis instead).
        start = self.orca.mark()
        calc.choose_from_menu("Poprzednie taśmy…")
        # The dialog, then the line that has the focus in it: the newest, heard once.
        said = self.orca.hear(start, lambda u: spoken(u) == newer, "the dialog's current line")
        words = [spoken(u) for u in said]
        self.assertTrue(any(w.startswith("Poprzednie taśmy ") for w in words), said)
        self.assertEqual(words.count(newer), 1, said)
        self.assertNotIn(older, words)
        self.assertEqual(cells & set(words), set(), said)  # no cell again on its own
        # The newest first: each line heard as the program says it, once.
        for key, line, other in (("Down", older, newer), ("Up", newer, older)):
            start = self.orca.mark()
            calc.key(key)
            said = self.orca.hear(start, lambda u, line=line: spoken(u) == line,
                                  "%r after %s" % (line, key))
            self.assertEqual([spoken(u) for u in said].count(line), 1, said)
            self.assertNotIn(other, [spoken(u) for u in said])
            self.assertEqual(cells & {spoken(u) for u in said}, set(), said)
        # Enter on the older day shows it in the pane's place, heard by its title and size.
        calc.key("Down")
        start = self.orca.mark()
        calc.key("Return")
        heard = "Taśma z dnia %s, tylko do odczytu, pozycji 3" % day
        said = self.orca.hear(start, lambda u: self.results([u], heard), "the day opened")
        self.assertEqual(self.results(said, heard), 1, said)
        wait_for(lambda: calc.top_level("dialog") is None, "the dialog to close")
        calc.focus_main_window()
        start = self.orca.mark()
        calc.choose_from_menu("Wróć do bieżącej taśmy")
        said = self.orca.hear(start, lambda u: self.results([u], "Bieżąca taśma"),
                              "the current tape again")
        self.assertEqual(self.results(said, "Bieżąca taśma"), 1, said)

    def test_a_second_window_of_the_session_says_once_that_it_keeps_nothing(self):
        heard = "Sesja jest otwarta w innym oknie: to okno niczego nie zapamięta"
        start = self.orca.mark()
        second = ManagedCalculator(beside=self.calc)
        self.addCleanup(second.close)
        said = self.orca.hear(start, lambda u: self.results([u], heard), "the start note")
        self.assertEqual(self.results(said, heard), 1, said)
        # Back in the first window, then in the second again: the note is not said again.
        self.calc.focus_main_window()
        start = self.orca.mark()
        second.focus_main_window()
        said = self.orca.hear(start, lambda u: u.startswith("Tryb Statystyczny"),
                              "the second window's focus")
        self.assertEqual(self.results(said, heard), 0, said)

    def test_speech_goes_out_in_polish(self):
        with open(self.orca.log, encoding="utf-8", errors="replace") as f:
            languages = set(re.findall(r"^\s*SD rate .* language (\S+)$", f.read(), re.M))
        self.assertTrue(languages)
        self.assertEqual({language.split("-")[0] for language in languages}, {"pl"})

    def test_the_division_by_zero_box_is_read(self):
        start = self.orca.mark()
        self.calc.type("8/0=")
        said = self.orca.hear(start, lambda u: spoken(u) == "Dzielenie przez zero",
                              "the box read")
        self.assertIn("OK", " ".join(said))
        self.calc.key("Return")
        wait_for(lambda: self.calc.top_level("alert", "dialog") is None, "the box to close")


if __name__ == "__main__":
    screen_reader_test.PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
