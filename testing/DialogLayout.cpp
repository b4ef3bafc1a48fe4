#include "DialogLayout.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>

#include "DrawnText.h"
#include "ProgramProcess.h"
#include "ScreenText.h"
#include "WindowHelpers.h"

namespace testing_harness {

namespace {

LONG_PTR StyleOf(HWND control) {
    return GetWindowLongPtrA(control, GWL_STYLE);
}

bool IsButtonOfType(HWND control, LONG_PTR type) {
    return HasClass(control, "Button") && (StyleOf(control) & BS_TYPEMASK) == type;
}

bool IsGroupBox(HWND control) { return IsButtonOfType(control, BS_GROUPBOX); }

// A page or other dialog inside the dialog: it holds controls of its own.
bool IsChildDialog(HWND control) {
    return IsDialog(control);
}

// A 2D chart window: its numbers, titles and the owner's labels are drawn
// texts, judged as drawn.
bool IsChart(HWND control) { return HasClass(control, "ZelChart2D8"); }

bool IsShown(HWND control) { return (StyleOf(control) & WS_VISIBLE) != 0; }

std::string Described(HWND control) {
    RECT at;
    GetWindowRect(control, &at);
    return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + ControlText(control) + "\" at (" +
           std::to_string(at.left) + ", " + std::to_string(at.top) + ")-(" + std::to_string(at.right) + ", " +
           std::to_string(at.bottom) + ")";
}

// The text as drawn: "&&" is an ampersand, a single one marks the next letter.
std::string TextAsDrawn(HWND control, const std::string& text) {
    if (HasClass(control, "Static") && (StyleOf(control) & SS_NOPREFIX)) return text;
    std::string drawn;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        drawn += text[i];
    }
    return drawn;
}

// The room a control leaves its one-line text, or -1 for controls that draw
// no such text (or draw it their own way).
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
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                // The raised edge and the focus rectangle inside it.
                return (style & (BS_BITMAP | BS_ICON)) ? -1 : client.right - 8;
            case BS_GROUPBOX:
                // The title starts a few pixels in and the frame's corner
                // ends it on the right.
                return client.right - 16;
            default:
                return -1;
        }
    }
    return -1;
}

// The control's font, or the system font.
HFONT FontOf(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// `text` measured in the control's font: one line, or wrapped in `width`.
SIZE Measured(HWND control, const std::string& text, int wrapWidth = 0) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, FontOf(control));
    SIZE size = {};
    if (wrapWidth > 0) {
        RECT box = {0, 0, wrapWidth, 0};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK);
        size = {box.right, box.bottom};
    } else {
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

// The height of a line of the control's font.
int LineHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, FontOf(control));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

// Why the control's text does not read whole, or empty.
std::string TextCut(HWND control) {
    const int room = RoomForText(control);
    const std::string text = TextAsDrawn(control, ControlText(control));
    RECT client;
    GetClientRect(control, &client);
    // An edit box lower than its font cuts the foot of every letter typed
    // into it, whether it holds a text now or not.
    if (HasClass(control, "Edit"))
        return LineHeight(control) > client.bottom ? "the edit box is lower than its font" : "";
    if (room >= 0 && !text.empty()) {
        const SIZE oneLine = Measured(control, text);
        const bool wraps = HasClass(control, "Static") && client.bottom >= 2 * oneLine.cy &&
                           (StyleOf(control) & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        if (!wraps) {
            if (oneLine.cx > room) return "the text is wider than the control";
            return oneLine.cy > client.bottom ? "the text is taller than the control" : "";
        }
        const SIZE wrapped = Measured(control, text, client.right);
        if (wrapped.cx > client.right || wrapped.cy > client.bottom) return "the wrapped text is taller than the control";
        return "";
    }
    // The chosen entry of a drop-down list beside its button.
    if (HasClass(control, "ComboBox") && (StyleOf(control) & 3) == CBS_DROPDOWNLIST) {
        const LRESULT chosen = SendMessageA(control, CB_GETCURSEL, 0, 0);
        if (chosen < 0) return "";
        const LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, chosen, 0);
        std::string entry(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        SendMessageA(control, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(&entry[0]));
        entry.resize(static_cast<size_t>(length > 0 ? length : 0));
        const int listRoom = client.right - GetSystemMetrics(SM_CXVSCROLL) - 6;
        if (Measured(control, entry).cx > listRoom) return "its entry \"" + entry + "\" is wider than the list";
    }
    return "";
}

// An up-down control and the edit it is attached to share their edge.
bool AreSpinAndBuddy(HWND a, HWND b) {
    for (HWND spin : {a, b})
        if (HasClass(spin, UPDOWN_CLASSA)) {
            HWND buddy = reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0));
            if (buddy == a || buddy == b) return true;
        }
    return false;
}

// The chart's texts that do not read whole (PaintedTextFaults) or that a
// line crosses (PaintedLineFaults).
void AddChartFaults(HWND chart, const std::string& where, std::vector<std::string>& faults) {
    std::vector<std::string> found = PaintedTextFaults(chart);
    const std::vector<std::string> crossed = PaintedLineFaults(chart);
    found.insert(found.end(), crossed.begin(), crossed.end());
    for (const std::string& fault : found) faults.push_back(where + "chart " + Described(chart) + ": " + fault);
}

void CheckChildren(HWND window, const std::string& where, std::vector<std::string>& faults, bool scrolls = false) {
    std::vector<HWND> shown;
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT))
        if (IsShown(control)) shown.push_back(control);
    RECT inside;
    GetClientRect(window, &inside);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    for (size_t i = 0; i < shown.size(); ++i) {
        RECT a, b, common;
        GetWindowRect(shown[i], &a);
        if (IsChildDialog(shown[i])) {
            CheckChildren(shown[i], where, faults);
            continue;
        }
        if (!scrolls &&
            (a.left < inside.left || a.top < inside.top || a.right > inside.right || a.bottom > inside.bottom))
            faults.push_back(where + Described(shown[i]) + " reaches outside the window that holds it");
        const std::string cut = TextCut(shown[i]);
        if (!cut.empty()) faults.push_back(where + Described(shown[i]) + ": " + cut);
        if (IsChart(shown[i])) AddChartFaults(shown[i], where, faults);
        if (IsGroupBox(shown[i])) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (IsGroupBox(shown[j]) || IsChildDialog(shown[j]) || AreSpinAndBuddy(shown[i], shown[j])) continue;
            GetWindowRect(shown[j], &b);
            if (IntersectRect(&common, &a, &b))
                faults.push_back(where + Described(shown[i]) + " overlaps " + Described(shown[j]));
        }
    }
}

// The tab controls in the window and the windows inside it.
void FindTabControls(HWND window, std::vector<HWND>& tabs) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (HasClass(child, WC_TABCONTROLA)) tabs.push_back(child);
        FindTabControls(child, tabs);
    }
}

}  // namespace

RECT TextInkOf(HWND label, bool centredVertically) {
    const TextInk ink(TextAsDrawn(label, ControlText(label)), FontOf(label));
    RECT cell;
    GetClientRect(label, &cell);
    MapWindowPoints(label, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    switch (StyleOf(label) & SS_TYPEMASK) {
        case SS_RIGHT: cell.left = cell.right - ink.Width(); break;
        case SS_CENTER: cell.left += (cell.right - cell.left - ink.Width()) / 2; break;
        default: break;
    }
    if (centredVertically) cell.top += (cell.bottom - cell.top - ink.Height()) / 2;
    RECT box = {cell.left + ink.Width(), cell.top + ink.Height(), cell.left, cell.top};
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x)
            if (!ink.Paper(x, y)) {
                box.left = std::min<LONG>(box.left, cell.left + x);
                box.right = std::max<LONG>(box.right, cell.left + x + 1);
                box.top = std::min<LONG>(box.top, cell.top + y);
                box.bottom = std::max<LONG>(box.bottom, cell.top + y + 1);
            }
    if (box.left >= box.right) box = {cell.left, cell.top, cell.left, cell.top};
    return box;
}

std::vector<std::string> LayoutFaults(HWND dialog, bool scrolls) {
    std::vector<std::string> faults;
    CheckChildren(dialog, "", faults, scrolls);
    return faults;
}

std::vector<std::string> ChartFaults(HWND window) {
    std::vector<std::string> faults;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsShown(child)) continue;
        if (IsChart(child)) AddChartFaults(child, "", faults);
        const std::vector<std::string> inside = ChartFaults(child);
        faults.insert(faults.end(), inside.begin(), inside.end());
    }
    return faults;
}

std::vector<std::string> LayoutFaultsOfEveryPage(HWND dialog, const std::string& picture) {
    std::vector<std::string> faults = LayoutFaults(dialog);
    const auto keep = [&](int page) {
        if (picture.empty()) return;
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        Pixels::FromWindow(dialog).SavePng(TestOutputPath(picture + "-" + std::to_string(page) + ".png"));
    };
    keep(1);
    std::vector<HWND> tabs;
    FindTabControls(dialog, tabs);
    for (HWND tab : tabs) {
        HWND sheet = GetParent(tab);
        const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
        for (int page = 1; page < count; ++page) {
            HWND shown = ShowSheetPage(sheet, page);
            char label[128] = "";
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = label;
            item.cchTextMax = sizeof label;
            SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
            if (shown != nullptr) CheckChildren(shown, std::string("page \"") + label + "\": ", faults);
            keep(page + 1);
        }
        if (count > 1) ShowSheetPage(sheet, 0);
    }
    return faults;
}

}  // namespace testing_harness
