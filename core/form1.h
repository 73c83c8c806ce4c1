#pragma once

#include <string>
#include <utility>

#include "core/control.h"
#include "core/state.h"
#include "core/window_facilities.h"

namespace rachomat {

// The calculator: the state record and one handler per control. It sees the screen only through
// WindowFacilities, so it runs the same behind the Qt window and behind the recording window.
// The handlers live in the folder of their subsystem (keypad/, arithmetic/, functions/,
// statistics/, tape/; start-up and the About box in window/); core/controls.cpp says which
// handler each control's click runs.
class Form1 {
  public:
    Form1(WindowFacilities& window, std::string decimalSeparator);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Runs once, after the window and its controls exist and before the first click.
    void Form_Load();

    // Runs the handler of a control (nothing for controls without one). A handler that would show
    // or store a number that is not finite is undone and a box explains why instead.
    void click(Control control);

    const State& state() const { return stan; }
    const std::string& decimalSeparator() const { return separator; }
    void setDecimalSeparator(std::string s) { separator = std::move(s); }

    // window/
    void Command2_Click();

    // keypad/
    void przycisk0_Click();
    void przycisk1_Click();
    void przycisk2_Click();
    void przycisk3_Click();
    void przycisk4_Click();
    void przycisk5_Click();
    void przycisk6_Click();
    void przycisk7_Click();
    void przycisk8_Click();
    void przycisk9_Click();
    void przecinek_Click();
    void znak_Click();
    void przyciskce_Click();
    // Keyboard editing of the number being typed (no control of their own). Backspace takes
    // back the last typed character; paste puts a number on the display as if it had been
    // typed and returns false, changing nothing, for a text that is not one number.
    void backspace();
    bool paste(const std::string& text);

    // arithmetic/
    void dodaj_Click();
    void minus_Click();
    void mnoz_Click();
    void dziel_Click();
    void rownasie_Click();
    void procent_Click();

    // functions/
    void przycisksqrt_Click();
    void przyciskx3_Click();
    void przycisksqr_Click();
    void przycisksinus_Click();
    void przyciskcosinus_Click();
    void przycisktg_Click();
    void przyciskctg_Click();
    void przycisklog_Click();
    void ln_Click();

    // statistics/
    void Check2_Click();
    void zatwierdz_Click();
    void srednia_Click();
    void mediana_Click();
    void wariancja_Click();
    void odchylenie_Click();

    // tape/
    void Check1_Click();
    void Command1_Click();

  private:
    // Guarded number helpers: each throws OutOfRange for a number that is not finite, so that
    // click() can undo the key. Every number a handler stores or shows goes through one of them.
    double checked(double x) const;
    double readDisplay() const;  // lenient reading of the display
    std::string signedText(double x, bool zeroBeforePoint = false) const;
    std::string plainText(double x) const;

    void digit(char d);

    // arithmetic/
    // The value a step of the pending operation starts from: the running total for + and -,
    // the first operand for * and /.
    double startingValue() const;
    void operatorKey(Operation op);
    bool chainedStep();        // false when a division by zero was refused
    bool blad(double liczba);  // false when a division by zero was refused

    // functions/
    // What a function key refuses: zero entries ("Wpisz dane!!!") and negative arguments.
    enum class Guard { None, Negative, Zero, ZeroOrNegative };
    void functionKey(double (*f)(double), const char* operation, Guard guard);

    // statistics/
    void dodajdotablicy(double liczbadodawana);
    double fsrednia() const;
    double fmediana() const;
    double fwariancja() const;
    double fodchylenie() const;
    void resultKey(double (Form1::*f)() const, const char* label, const char* operation,
                   std::int16_t leastCount);
    void sortList();

    // tape/
    void zapis(const std::string& x);
    bool browse();  // the steps of a click on "Przegladaj"; true when a file is then open
    bool otworz(const std::string& path);
    void zamknijpliczek();
    bool tapeFileMoved() const;
    void writeLine(const std::string& x);  // reports a failed write in a box

    WindowFacilities& okno;
    std::string separator;
    State stan;
    std::string tapeFileName;  // the file chosen in the file dialog; empty until one is chosen
};

}  // namespace rachomat
