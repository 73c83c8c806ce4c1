#pragma once

#include "engine/engine.h"

// The parts behind an engine's screen, read-only, for tests, fuzzers and benchmarks: a window
// has no business with them, and the program never includes this header.
namespace rachomat {

struct EngineInspection {
    static const Entry& entry(const Engine& e) { return e.entry_; }
    static const Chain& chain(const Engine& e) { return e.chain_; }
    static const Statistics& statistics(const Engine& e) { return e.statistics_; }
    static const Tape& tape(const Engine& e) { return e.tape_; }
    static const Memory& memory(const Engine& e) { return e.memory_; }
    static const GrandTotal& grandTotal(const Engine& e) { return e.grandTotal_; }
};

inline const Entry& entryOf(const Engine& e) {
    return EngineInspection::entry(e);
}
inline const Chain& chainOf(const Engine& e) {
    return EngineInspection::chain(e);
}
inline const Statistics& statisticsOf(const Engine& e) {
    return EngineInspection::statistics(e);
}
inline const Tape& tapeOf(const Engine& e) {
    return EngineInspection::tape(e);
}
inline const Memory& memoryOf(const Engine& e) {
    return EngineInspection::memory(e);
}
inline const GrandTotal& grandTotalOf(const Engine& e) {
    return EngineInspection::grandTotal(e);
}

}  // namespace rachomat
