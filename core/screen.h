#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/command.h"

// Everything the window shows, as the engine holds it: a window renders it and reads nothing
// back. Texts are UTF-8.
namespace rachomat {

// The four status panels, left to right.
enum class Panel { Memory, Result, Operation, Mode };
inline constexpr std::size_t kPanelCount = 4;

// The parts of the screen, one bit each, for saying which of them a command changed.
enum ScreenPart : unsigned {
    kDisplayPart = 1u << 0,
    kPanelParts = 0xFu << 1,  // one bit a panel, memory first
    kCaptionPart = 1u << 5,
    kSwitchesPart = 1u << 6,  // the two switches and so the enabled commands
    kMemoryPart = 1u << 7,    // the memory register
    kTapeRowsPart = 1u << 8,  // the tape on screen
};

inline constexpr unsigned panelPart(std::size_t index) {
    return 1u << (1 + index);
}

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

    const std::string& panel(Panel p) const { return panels_[static_cast<std::size_t>(p)]; }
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

struct Screen {
    // The number as shown; the exact number behind it is the engine's entry.
    std::string display;
    std::array<std::string, kPanelCount> panels;
    std::string caption;
    bool tapeOn = false;          // "Zapis do pliku"
    bool statisticsMode = false;  // "Tryb Statystyczny"
    std::array<bool, kCommandCount> enabled{};
    std::string memory;        // the memory register's plain form; empty while it holds 0
    std::size_t tapeRows = 0;  // rows of the tape on screen (Engine::tapeRows() holds them)

    const std::string& panel(Panel p) const { return panels[static_cast<std::size_t>(p)]; }
    bool isEnabled(Command c) const { return enabled[static_cast<std::size_t>(c)]; }

    bool operator==(const Screen&) const = default;
};

}  // namespace rachomat
