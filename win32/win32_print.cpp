#include <windows.h>
// after windows.h
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The tape on paper: the system's print dialog, then the front end's pages drawn line by line
// in a fixed-width face sized to the printer's page.
namespace rachomat {

// The area the pages are drawn in, in the device's units from the printable area's top left:
// kPrintMarginMillimetres from every edge of the paper, or the printable area where the
// printer's own margin is wider.
RECT Win32Window::printArea(HDC dc) {
    const auto margin = [dc](int pixelsPerInch) {
        return static_cast<int>(kPrintMarginMillimetres / 25.4 * pixelsPerInch + 0.5);
    };
    const int marginX = margin(GetDeviceCaps(dc, LOGPIXELSX));
    const int marginY = margin(GetDeviceCaps(dc, LOGPIXELSY));
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    const int offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    const int paperWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    const int paperHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    const int printableWidth = GetDeviceCaps(dc, HORZRES);
    const int printableHeight = GetDeviceCaps(dc, VERTRES);
    // A device without paper (a display's, or a metafile's) reports none: its whole area is
    // the paper.
    const int width = paperWidth > 0 ? paperWidth : printableWidth;
    const int height = paperHeight > 0 ? paperHeight : printableHeight;
    RECT area{std::max(0, marginX - offsetX), std::max(0, marginY - offsetY), 0, 0};
    area.right = std::min(printableWidth, width - marginX - offsetX);
    area.bottom = std::min(printableHeight, height - marginY - offsetY);
    if (area.right <= area.left || area.bottom <= area.top)
        area = RECT{0, 0, printableWidth, printableHeight};
    return area;
}

HFONT Win32Window::printFace(HDC dc, const RECT& area, int& lineHeight) {
    const int width = area.right - area.left;
    lineHeight = (area.bottom - area.top) / static_cast<int>(kPrintPageLines);
    // A cell as high as a line; narrower, and so lower, when the line's characters would not
    // fit the width in it.
    const auto face = [dc](int height) {
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, L"Courier New");
    };
    const std::wstring widest(kPrintLineWidth, L'0');
    int height = lineHeight;
    for (int tries = 0; tries < 8; ++tries) {
        HFONT font = face(height);
        const HGDIOBJ before = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &extent);
        SelectObject(dc, before);
        if (extent.cx <= width || height <= 1)
            return font;
        DeleteObject(font);
        // In proportion to the width; a face whose widths do not scale so is made lower still.
        const int scaled = static_cast<int>(static_cast<long long>(height) * width / extent.cx);
        height = std::max(1, scaled < height ? scaled : height - 1);
    }
    return face(height);
}

void Win32Window::drawPrintPage(HDC dc, const PrintPage& page) {
    int lineHeight = 0;
    const RECT area = printArea(dc);
    HFONT font = printFace(dc, area, lineHeight);
    const HGDIOBJ before = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    int y = area.top;
    for (const std::string& line : page) {
        const std::wstring text = wide(line);
        if (!text.empty())
            TextOutW(dc, area.left, y, text.c_str(), static_cast<int>(text.size()));
        y += lineHeight;
    }
    SelectObject(dc, before);
    DeleteObject(font);
}

bool Win32Window::printPages(HDC dc, const std::vector<PrintPage>& pages, const wchar_t* output) {
    const std::wstring name = wide(kPrintTitle);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    document.lpszOutput = output;
    if (StartDocW(dc, &document) <= 0)
        return false;
    for (const PrintPage& page : pages) {
        if (StartPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
        drawPrintPage(dc, page);
        if (EndPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
    }
    return EndDoc(dc) > 0;
}

// The system's print dialog chooses the printer, or a file ("Drukuj do pliku", which the system
// then asks the name of), and the range: every row, or the selection, offered only when rows
// are selected in the pane.
bool Win32Window::printTape(const TapePrintout& printout) {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = main_;
    dialog.Flags = PD_RETURNDC | PD_ALLPAGES | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    if (printout.selection.empty())
        dialog.Flags |= PD_NOSELECTION;
    if (!PrintDlgW(&dialog))
        return false;
    const bool selection = (dialog.Flags & PD_SELECTION) != 0 && !printout.selection.empty();
    const bool printed = dialog.hDC != nullptr &&
                         printPages(dialog.hDC, selection ? printout.selection : printout.all,
                                    (dialog.Flags & PD_PRINTTOFILE) != 0 ? L"FILE:" : nullptr);
    if (dialog.hDC != nullptr)
        DeleteDC(dialog.hDC);
    if (dialog.hDevMode != nullptr)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr)
        GlobalFree(dialog.hDevNames);
    if (!printed)
        messageBox("Nie można wydrukować taśmy.", Buttons::Ok, Icon::Critical, kProgramTitle);
    return printed;
}

}  // namespace rachomat
