#pragma once

#include <QFont>
#include <QKeyEvent>
#include <QString>
#include <string>

#include "frontend/layout.h"

// What every part of the Qt window converts alike: the engine's UTF-8 texts, the layout's faces,
// all bold, and a key's modifiers.
namespace rachomat {

inline QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QFont boldFont(Face face) {
    QFont font(face.family, face.points);
    font.setBold(true);
    return font;
}

// A key held with no modifier; the numeric keypad's own modifier changes nothing.
inline bool withoutModifiers(Qt::KeyboardModifiers modifiers) {
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace rachomat
