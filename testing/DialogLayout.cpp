#include "DialogLayout.h"

#include <cstring>

#include "ProgramDriver.h"
#include "WindowHelpers.h"

namespace testing_harness {

namespace {

LONG_PTR StyleOf(HWND control) {
    return GetWindowLongPtrA(control, GWL_STYLE);
}

bool HasClass(HWND control, const char* name) {
    return _stricmp(ClassNameOf(control).c_str(), name) == 0;
}

bool IsGroupBox(HWND control) {
    return HasClass(control, "Button") && (StyleOf(control) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::string Described(HWND control) {
    RECT at;
    GetWindowRect(control, &at);
    return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + ControlText(control) +
           "\" at (" + std::to_string(at.left) + ", " + std::to_string(at.top) + ")-(" +
           std::to_string(at.right) + ", " + std::to_string(at.bottom) + ")";
}

// The width a one-line text control leaves its text (beside a check box or
// radio button's mark), or -1 for controls that draw no such text.
int RoomForText(HWND control) {
    const LONG_PTR style = StyleOf(control);
    RECT client;
    GetClientRect(control, &client);
    if (HasClass(control, "Static")) {
        const LONG_PTR type = style & SS_TYPEMASK;
        return type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP ? client.right : -1;
    }
    if (HasClass(control, "Button")) {
        switch (style & BS_TYPEMASK) {
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
            case BS_3STATE:
            case BS_AUTO3STATE:
                return client.right - GetSystemMetrics(SM_CXMENUCHECK) - 4;
            default:
                return -1;
        }
    }
    return -1;
}

// The text as drawn: "&&" is an ampersand, a single one marks the next letter.
std::string DrawnText(HWND control) {
    const std::string text = ControlText(control);
    if (HasClass(control, "Static") && (StyleOf(control) & SS_NOPREFIX)) return text;
    std::string drawn;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        drawn += text[i];
    }
    return drawn;
}

// Whether the control's one-line text is wider than its room for it.
bool TextCut(HWND control) {
    const int room = RoomForText(control);
    const std::string text = DrawnText(control);
    if (room < 0 || text.empty()) return false;
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    RECT client;
    GetClientRect(control, &client);
    const bool oneLine = client.bottom < 2 * size.cy;
    return oneLine && size.cx > room;
}

}  // namespace

std::vector<std::string> LayoutFaults(HWND dialog) {
    std::vector<HWND> shown;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        if ((StyleOf(control) & WS_VISIBLE) && !IsGroupBox(control)) shown.push_back(control);
    std::vector<std::string> faults;
    for (size_t i = 0; i < shown.size(); ++i) {
        RECT a, b, common;
        GetWindowRect(shown[i], &a);
        for (size_t j = i + 1; j < shown.size(); ++j) {
            GetWindowRect(shown[j], &b);
            if (IntersectRect(&common, &a, &b))
                faults.push_back(Described(shown[i]) + " overlaps " + Described(shown[j]));
        }
        if (TextCut(shown[i]))
            faults.push_back(Described(shown[i]) + ": the text is wider than the control");
    }
    return faults;
}

}  // namespace testing_harness
