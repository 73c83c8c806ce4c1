#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "frontend/layout.h"

// What every part of the Qt window converts alike: the engine's UTF-8 texts and the layout's
// faces, all bold.
namespace rachomat {

inline QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QFont boldFont(Face face) {
    QFont font(face.family, face.points);
    font.setBold(true);
    return font;
}

}  // namespace rachomat
