#include "engine/engine.h"

#include <utility>

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

namespace rachomat {
namespace {

constexpr const char* kOutOfRangeText =
    "Liczba poza zakresem kalkulatora (największa to około 1,8E+308). "
    "Działanie nie zostało wykonane, nic nie zostało zmienione.";

// The digit a digit key types, or 0 for any other control.
char digitOf(Control control) {
    switch (control) {
        case Control::przycisk0:
            return '0';
        case Control::przycisk1:
            return '1';
        case Control::przycisk2:
            return '2';
        case Control::przycisk3:
            return '3';
        case Control::przycisk4:
            return '4';
        case Control::przycisk5:
            return '5';
        case Control::przycisk6:
            return '6';
        case Control::przycisk7:
            return '7';
        case Control::przycisk8:
            return '8';
        case Control::przycisk9:
            return '9';
        default:
            return 0;
    }
}

// Enabled only in statistics mode.
constexpr Control kStatisticsControls[] = {Control::Frame1,     Control::srednia,
                                           Control::mediana,    Control::wariancja,
                                           Control::odchylenie, Control::zatwierdz};

}  // namespace

Engine::Engine(Dialogs& dialogs, std::string decimalSeparator)
    : dialogs_(dialogs),
      formats_(std::move(decimalSeparator)),
      entry_(formats_),
      tape_(dialogs, status_, formats_),
      chain_(entry_, status_, tape_, dialogs, formats_),
      functions_(entry_, status_, tape_, dialogs, formats_),
      statistics_(entry_, status_, tape_, dialogs, formats_) {
    status_.setCaption("Rachomat Tryb Normalny");
    status_.set(Panel::Mode, "Normalny");
    entry_.startNewNumber();
    refresh(~0u);
    previous_ = screen_;
    lastChanges_ = 0;
}

void Engine::setDecimalSeparator(std::string separator) {
    formats_.setSeparator(std::move(separator));
}

bool Engine::press(Control control) {
    refused_ = false;
    if (!screen_.isEnabled(control))
        return false;
    // Undo covers the numbers and the texts (the panels and the caption come back from the
    // screen, which still shows them as they were). The data list and the tape file are left
    // out on purpose: copying the list on every click would cost time in its length, and every
    // key that changes the list or the file does so only after its last number check.
    const Entry::State entry = entry_.state();
    const Chain::State chain = chain_.state();
    try {
        dispatch(control);
    } catch (const OutOfRange&) {
        entry_.restore(entry);
        chain_.restore(chain);
        status_.restore(screen_.panels, screen_.caption);
        dialogs_.messageBox(kOutOfRangeText, Buttons::Ok, Icon::Critical, kProgramTitle);
        // The number stays on the display; the next digit starts a new one.
        entry_.startNewNumber();
    }
    refresh();
    return true;
}

void Engine::dispatch(Control control) {
    if (const char d = digitOf(control)) {
        refused_ = !entry_.digit(d);
        return;
    }
    if (const FunctionKey* key = functionKeyFor(control)) {
        functions_.press(*key);
        return;
    }
    switch (control) {
        case Control::przecinek:
            entry_.point();
            break;
        case Control::znak:
            entry_.changeSign();
            break;
        case Control::przyciskce:
            chain_.clear();
            entry_.clear();
            break;
        case Control::dodaj:
            chain_.operatorKey(kAddition);
            break;
        case Control::minus:
            chain_.operatorKey(kSubtraction);
            break;
        case Control::mnoz:
            chain_.operatorKey(kMultiplication);
            break;
        case Control::dziel:
            chain_.operatorKey(kDivision);
            break;
        case Control::rownasie:
            chain_.equals();
            break;
        case Control::procent:
            chain_.percent();
            break;
        case Control::Check2:
            statistics_.switchMode();
            break;
        case Control::zatwierdz:
            statistics_.confirm();
            break;
        case Control::srednia:
            statistics_.show(Figure::Mean);
            break;
        case Control::mediana:
            statistics_.show(Figure::Median);
            break;
        case Control::wariancja:
            statistics_.show(Figure::Variance);
            break;
        case Control::odchylenie:
            statistics_.show(Figure::Deviation);
            break;
        case Control::Check1:
            tape_.toggle();
            break;
        case Control::Command1:
            tape_.browse();
            break;
        case Control::Command2:
            showAbout();
            break;
        default:
            break;  // labels, frames and the rest have no click of their own
    }
}

void Engine::backspace() {
    entry_.backspace();
    refresh();
}

void Engine::clearEntry() {
    entry_.clearEntry();
    refresh();
}

void Engine::paste(const std::string& typedNumber) {
    if (!typedNumber.empty())  // no number: the display keeps what it has
        entry_.paste(typedNumber);
    refresh();
}

void Engine::showAbout() {
    dialogs_.messageBox("Rachomat " RACHOMAT_VERSION
                        "\nKalkulator biurowy: działania łańcuchowe, procenty, funkcje "
                        "naukowe i statystyka, z zapisem obliczeń do pliku.",
                        Buttons::Ok, Icon::Information, "o programie");
}

namespace {

// Copies the parts named by `parts` from one screen to another.
void copyParts(Screen& to, const Screen& from, unsigned parts) {
    if (parts & kDisplayPart)
        to.display = from.display;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (parts & panelPart(i))
            to.panels[i] = from.panels[i];
    }
    if (parts & kCaptionPart)
        to.caption = from.caption;
    if (parts & kSwitchesPart) {
        to.tapeOn = from.tapeOn;
        to.statisticsMode = from.statisticsMode;
        to.enabled = from.enabled;
    }
}

}  // namespace

// Takes from the parts what the command changed. The screen before it stays as the previous
// one: the parts that changed now, and those that changed last time and so lag behind, are
// brought up to the screen as it was. Nothing else is copied on a click.
void Engine::refresh(unsigned alsoParts) {
    unsigned changed = status_.takeChanges() | alsoParts;
    if (entry_.version() != shownVersion_) {
        shownVersion_ = entry_.version();
        changed |= kDisplayPart;
    }
    if (tape_.isOn() != screen_.tapeOn || statistics_.isOn() != screen_.statisticsMode)
        changed |= kSwitchesPart;
    copyParts(previous_, screen_, changed | lastChanges_);
    lastChanges_ = changed;

    if (changed & kDisplayPart)
        screen_.display = entry_.text();
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (changed & panelPart(i))
            screen_.panels[i] = status_.panels()[i];
    }
    if (changed & kCaptionPart)
        screen_.caption = status_.caption();
    if (changed & kSwitchesPart) {
        screen_.tapeOn = tape_.isOn();
        screen_.statisticsMode = statistics_.isOn();
        screen_.enabled.fill(true);
        screen_.enabled[static_cast<std::size_t>(Control::Command1)] = screen_.tapeOn;
        for (Control c : kStatisticsControls)
            screen_.enabled[static_cast<std::size_t>(c)] = screen_.statisticsMode;
    }
}

}  // namespace rachomat
