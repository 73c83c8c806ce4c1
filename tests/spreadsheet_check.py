"""The tape saved as CSV, opened as a Polish user's spreadsheet opens it: LibreOffice Calc,
headless, in the Polish locale, reads the file with ";" between fields in UTF-8 and writes it
again as a flat OpenDocument spreadsheet. Its cells then say what the spreadsheet made of each
field: the row numbers and the amounts must be numbers, the dates dates, the marks and notes
texts as written (a note that looks like a formula stays text).

Usage: spreadsheet_check.py RACHOMAT_REPLAY
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SCRIPT = """separator ,
now 2026-12-13 14:05
przycisk2
przecinek
przycisk5
mnoz
przycisk3
rownasie
memory-clear
now 2026-12-14 09:00
przycisk1
przycisk2
przycisk3
przycisk4
przecinek
przycisk5
przycisk6
znak
dodaj
przycisk1
rownasie
grand-total
przycisk7
add-vat
note 1 Faktura 12/2026
note 3 =SUMA(D2:D3)
note 5 +48 600 100 200
note 6 -5 zł
note 7 @konto
note 8 Dostawa; "pilne"
export {path}
"""

# Each row's date, time, amount (None: an empty cell), mark and note.
EXPECTED = [
    ("2026-12-13", "14:05", 2.5, "×", "Faktura 12/2026"),
    ("2026-12-13", "14:05", 3, "=", ""),
    ("2026-12-13", "14:05", 7.5, "*", "=SUMA(D2:D3)"),
    ("2026-12-13", "14:05", None, "MC", ""),
    ("2026-12-14", "09:00", -1234.56, "+", "+48 600 100 200"),
    ("2026-12-14", "09:00", 1, "=", "-5 zł"),
    ("2026-12-14", "09:00", -1233.56, "* n=2", "@konto"),
    ("2026-12-14", "09:00", -1226.06, "GT n=2", 'Dostawa; "pilne"'),
    ("2026-12-14", "09:00", 7, "NETTO", ""),
    ("2026-12-14", "09:00", 1.61, "VAT 23%", ""),
    ("2026-12-14", "09:00", 8.61, "BRUTTO", ""),
]

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def paragraph_text(element):
    """A text:p's text, its runs of blanks (text:s) written out again."""
    out = element.text or ""
    for child in element:
        if child.tag == q("text", "s"):
            out += " " * int(child.get(q("text", "c"), "1"))
        else:
            out += paragraph_text(child)
        out += child.tail or ""
    return out


def cells(row):
    """(value type, value, text) of each cell of a table row, repeated cells counted."""
    found = []
    for cell in row.findall("table:table-cell", NS):
        repeat = int(cell.get(q("table", "number-columns-repeated"), "1"))
        kind = cell.get(q("office", "value-type"))
        value = (cell.get(q("office", "value")) or cell.get(q("office", "date-value")) or
                 cell.get(q("office", "time-value")))
        text = "\n".join(paragraph_text(p) for p in cell.findall("text:p", NS))
        found.extend([(kind, value, text)] * min(repeat, 4))
    return found


def main():
    replay = sys.argv[1]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        print("soffice is missing: the spreadsheet check is skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        csv = os.path.join(folder, "taśma.csv")
        subprocess.run([replay], input=SCRIPT.format(path=csv), text=True, check=True,
                       stdout=subprocess.DEVNULL, timeout=60)
        env = dict(os.environ, LANG="pl_PL.UTF-8", LC_ALL="pl_PL.UTF-8", HOME=folder)
        # The Polish locale made for this run only, as a user's system has it.
        locales = os.path.join(folder, "locales")
        os.makedirs(locales)
        made = subprocess.run(["localedef", "-i", "pl_PL", "-f", "UTF-8",
                               os.path.join(locales, "pl_PL.UTF-8")],
                              capture_output=True, timeout=120)
        if made.returncode == 0:
            env["LOCPATH"] = locales
        # The import's options: fields separated by ";" (59), quoted with '"' (34), UTF-8
        # (76), from line 1, the columns' formats detected, in Polish (1045).
        subprocess.run([soffice, "-env:UserInstallation=file://" + folder + "/profile",
                        "--headless", "--norestore",
                        "--infilter=CSV Text - txt - csv (StarCalc):59,34,76,1,,1045",
                        "--convert-to", "fods", "--outdir", folder, csv],
                       env=env, check=True, capture_output=True, timeout=300)
        tree = ET.parse(os.path.join(folder, "taśma.fods"))
    rows = [cells(r) for r in tree.getroot().iter(q("table", "table-row"))]
    rows = [r for r in rows if any(kind is not None or text for kind, _, text in r)]
    header = [text for _, _, text in rows[0][:6]]
    if header != ["Lp.", "Data", "Godzina", "Kwota", "Znak", "Opis"]:
        failures.append("header: %r" % header)
    if len(rows) != len(EXPECTED) + 1:
        failures.append("rows: %d, expected %d" % (len(rows) - 1, len(EXPECTED)))
    total = 0.0
    for number, (row, expected) in enumerate(zip(rows[1:], EXPECTED), start=1):
        date, time, value, sign, note = expected
        row = row + [(None, None, "")] * (6 - len(row))
        (lp_kind, lp, _), (date_kind, date_value, _), (time_kind, _, time_text), \
            (kind, read, shown), (sign_kind, _, sign_text), (note_kind, _, note_text) = row[:6]
        if lp_kind != "float" or float(lp) != number:
            failures.append("row %d: Lp. %r %r" % (number, lp_kind, lp))
        # The date read as a date, the time as a time.
        if date_kind != "date" or not (date_value or "").startswith(date):
            failures.append("row %d: date %r %r" % (number, date_kind, date_value))
        if time_kind != "time" or not time_text.startswith(time):
            failures.append("row %d: time %r %r" % (number, time_kind, time_text))
        if value is None:
            if kind is not None or shown:
                failures.append("row %d: not empty: %r %r" % (number, kind, shown))
        elif kind != "float" or abs(float(read) - value) > 1e-9:
            failures.append("row %d: amount %r %r (%r), expected %r" %
                            (number, kind, read, shown, value))
        else:
            total += float(read)
            # Shown in the Polish way: a decimal comma.
            if "," not in shown and not float(value).is_integer():
                failures.append("row %d: shown %r" % (number, shown))
        if sign_kind not in (None, "string") or sign_text != sign:
            failures.append("row %d: mark %r %r, expected %r" % (number, sign_kind, sign_text, sign))
        # A note is text, never a formula's result: one that would start a formula keeps the
        # apostrophe that makes it text.
        if note_kind not in (None, "string") or note_text.lstrip("'") != note:
            failures.append("row %d: note %r %r, expected %r" % (number, note_kind, note_text, note))
    if abs(total - (2.5 + 3 + 7.5 - 1234.56 + 1 - 1233.56 - 1226.06 + 7 + 1.61 + 8.61)) > 1e-9:
        failures.append("sum of the amounts: %r" % total)
    for failure in failures:
        print("FAIL:", failure)
    print("spreadsheet check: %s" % ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
