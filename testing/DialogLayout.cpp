#include "DialogLayout.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>
#include <optional>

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

// The control's font, or the system font.
HFONT FontOf(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// A DC of the control with the control's font chosen into it.
class ControlFontDC {
public:
    explicit ControlFontDC(HWND control)
        : control_(control), dc_(GetDC(control)), old_(SelectObject(dc_, FontOf(control))) {}
    ~ControlFontDC() {
        SelectObject(dc_, old_);
        ReleaseDC(control_, dc_);
    }
    ControlFontDC(const ControlFontDC&) = delete;
    ControlFontDC& operator=(const ControlFontDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ old_;
};

// `text` measured in the control's font: one line, or wrapped in `width`.
SIZE Measured(HWND control, const std::string& text, int wrapWidth = 0) {
    const ControlFontDC dc(control);
    SIZE size = {};
    if (wrapWidth > 0) {
        RECT box = {0, 0, wrapWidth, 0};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK);
        size = {box.right, box.bottom};
    } else {
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    return size;
}

// The height of a line of the control's font.
int LineHeight(HWND control) {
    const ControlFontDC dc(control);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

// The width of a check box's or radio button's mark and of the gap after
// it, as the button draws them: a mark of 12 pixels at 96 dpi and its
// edge, then half the width of a "0" in the control's font.
int MarkAndGapWidth(HWND control) {
    const ControlFontDC dc(control);
    INT zero = 0;
    GetCharWidth32A(dc, '0', '0', &zero);
    return MulDiv(12, GetDeviceCaps(dc, LOGPIXELSX), 96) + 1 + zero / 2;
}

// A push button's raised edge (2 pixels), the black frame it has while it
// is the default button and the focus rectangle inside them take 4 pixels
// on either side: its text stays inside the focus rectangle. Above and
// below the centred text only the edge takes room.
constexpr int kPushButtonMargin = 4;
constexpr int kPushButtonEdge = 2;
// A group box's title starts 8 pixels in from the frame's left; it keeps
// the same gap from the frame's right.
constexpr int kGroupTitleMargin = 8;

// The room a control leaves its one-line text as it draws it.
struct TextRoom {
    int width;
    int height;
};

// The room the control leaves its text, or none for controls that draw no
// such text (or draw it their own way).
std::optional<TextRoom> RoomForText(HWND control) {
    const LONG_PTR style = StyleOf(control);
    RECT client;
    GetClientRect(control, &client);
    if (HasClass(control, "Static")) {
        const LONG_PTR type = style & SS_TYPEMASK;
        if (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP) return TextRoom{client.right, client.bottom};
        return std::nullopt;
    }
    if (!HasClass(control, "Button") || (style & (BS_BITMAP | BS_ICON))) return std::nullopt;
    const TextRoom pushButton = {client.right - 2 * kPushButtonMargin, client.bottom - 2 * kPushButtonEdge};
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            if (style & BS_PUSHLIKE) return pushButton;
            // The text starts a pixel past the gap, and the focus
            // rectangle reaches a pixel past the text.
            return TextRoom{client.right - MarkAndGapWidth(control) - 2, client.bottom};
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return pushButton;
        case BS_GROUPBOX:
            return TextRoom{client.right - 2 * kGroupTitleMargin, client.bottom};
        default:
            return std::nullopt;
    }
}

// Why the control's text does not read whole, or empty.
std::string TextCut(HWND control) {
    const std::string text = TextAsDrawn(control, ControlText(control));
    RECT client;
    GetClientRect(control, &client);
    // An edit box lower than its font cuts the foot of every letter typed
    // into it, whether it holds a text now or not.
    if (HasClass(control, "Edit"))
        return LineHeight(control) > client.bottom ? "the edit box is lower than its font" : "";
    const std::optional<TextRoom> room = RoomForText(control);
    if (room && !text.empty()) {
        const SIZE oneLine = Measured(control, text);
        const bool wraps = HasClass(control, "Static") && client.bottom >= 2 * oneLine.cy &&
                           (StyleOf(control) & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        if (!wraps) {
            if (oneLine.cx > room->width)
                return "the text is " + std::to_string(oneLine.cx) + " pixels wide, the control leaves it " +
                       std::to_string(room->width);
            if (oneLine.cy > room->height)
                return "the text is " + std::to_string(oneLine.cy) + " pixels tall, the control leaves it " +
                       std::to_string(room->height);
            return "";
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

// How a fault names the window it was found in: by its title (a window
// without one is named by the caller).
std::string WindowNamed(HWND window) {
    const std::string title = ControlText(window);
    return title.empty() ? "" : "window \"" + title + "\": ";
}

// How a fault names a page inside that window, by its title.
std::string PageNamed(const std::string& title) { return title.empty() ? "" : "page \"" + title + "\": "; }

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
            CheckChildren(shown[i], where + PageNamed(ControlText(shown[i])), faults);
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
    CheckChildren(dialog, WindowNamed(dialog), faults, scrolls);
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
            if (shown != nullptr) CheckChildren(shown, WindowNamed(dialog) + PageNamed(label), faults);
            keep(page + 1);
        }
        if (count > 1) ShowSheetPage(sheet, 0);
    }
    return faults;
}

}  // namespace testing_harness
