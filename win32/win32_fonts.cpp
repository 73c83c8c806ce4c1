#include <utility>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The window's faces at its DPI: the controls', the display's, and the status panels' in every
// pixel size from 9 points down to the smallest legible one.
namespace rachomat {
namespace {

// A face's height in pixels at a DPI, as Windows rounds points.
int pixelsOf(int points, UINT dpi) {
    return MulDiv(points, static_cast<int>(dpi), 72);
}

HFONT makeFont(const char* family, int pixels) {
    return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       wide(family).c_str());
}

HFONT makeFont(Face face, UINT dpi) {
    return makeFont(face.family, pixelsOf(face.points, dpi));
}

}  // namespace

std::vector<HFONT> Win32Window::makeFaces() {
    std::vector<HFONT> before = std::move(panelFaces_);
    before.insert(before.end(), {windowFont_, displayFont_});
    windowFont_ = makeFont(kWindowFace, dpi_);
    displayFont_ = makeFont(kDisplayFace, dpi_);
    panelFaces_.clear();
    const int nominal = pixelsOf(kStatusBarFace.points, dpi_);
    const int smallest = pixelsOf(static_cast<int>(kSmallestPoints), dpi_);
    for (int pixels = nominal; pixels >= smallest; --pixels)
        panelFaces_.push_back(makeFont(kStatusBarFace.family, pixels));
    panelSizes_ = {static_cast<double>(nominal), static_cast<double>(smallest), 1};
    return before;
}

}  // namespace rachomat
