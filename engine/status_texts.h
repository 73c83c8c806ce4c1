#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/screen.h"

namespace rachomat {

// The notes the session leaves in the operation's panel, short enough for it, and what a screen
// reader hears of them (frontend/frontend.h): a kept session that could not be read (set aside),
// the kept tape file gone (the switch off), and a change that could not be kept.
inline constexpr const char* kSessionSetAsideNote = "Sesja nieczytelna";
inline constexpr const char* kTapeFileGoneNote = "Brak pliku taśmy";
inline constexpr const char* kSessionNotKeptNote = "Sesja niezapisana";
// A day that could not be written to its file: kept for this run only.
inline constexpr const char* kDayInMemoryNote = "Dzień tylko w pamięci";
// A second window of the same session: it shows the tape and keeps nothing.
inline constexpr const char* kSessionElsewhereNote = "Sesja w innym oknie";
inline constexpr const char* kSessionElsewhereHeard =
    "Sesja jest otwarta w innym oknie: to okno niczego nie zapamięta";

// The texts that several parts of the engine write: the status panels and the caption. It
// remembers which of them changed since the engine last took them.
class StatusTexts {
  public:
    void set(Panel p, std::string text) {
        const auto i = static_cast<std::size_t>(p);
        if (panels_[i] != text) {
            panels_[i] = std::move(text);
            changes_ |= panelPart(i);
        }
    }
    void setCaption(std::string text) {
        if (caption_ != text) {
            caption_ = std::move(text);
            changes_ |= kCaptionPart;
        }
    }
    // Back to what the screen shows, with nothing changed.
    void restore(const std::array<std::string, kPanelCount>& panels, const std::string& caption) {
        panels_ = panels;
        caption_ = caption;
        changes_ = 0;
    }

    const std::array<std::string, kPanelCount>& panels() const { return panels_; }
    const std::string& caption() const { return caption_; }

    unsigned takeChanges() {
        const unsigned c = changes_;
        changes_ = 0;
        return c;
    }

  private:
    std::array<std::string, kPanelCount> panels_;
    std::string caption_;
    unsigned changes_ = 0;
};

}  // namespace rachomat
