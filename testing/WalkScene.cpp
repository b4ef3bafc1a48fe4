/*
 * Reads the program's windows through Win32 calls so the walk can choose what to do. It classifies
 * dialogs by their controls and captions, sorts a dialog's usable controls by kind, and gathers
 * from the main window its active MDI child, toolbar, close boxes and the active document's form,
 * tab strips, graphs and preview buttons. Points for close boxes, captions and toolbar buttons are
 * computed from window rectangles and the system's frame and caption metrics, and the scenes keep
 * only those that OnScreen accepts. JudgeBox and ParseKeyChord turn a shown box into a verdict and
 * an accelerator string into virtual keys. No state is kept between calls: each function looks at
 * the windows as they are at that moment.
 */
#include "WalkScene.h"

#include <cctype>
#include <cstring>

namespace testing_harness {

namespace {

// A control must be both visible and enabled; the walk points only at controls that pass both
// tests.
bool Usable(HWND wnd) { return IsWindowVisible(wnd) && IsWindowEnabled(wnd); }

LONG_PTR StyleOf(HWND wnd) { return GetWindowLongPtrA(wnd, GWL_STYLE); }

// The text of a button as a person reads it, without its "&".
std::string ButtonWords(HWND wnd) {
    // Drops every '&', so a button reading "&Save" gives "Save" both to IsSaveDialog and to the
    // OK, Cancel and Close matching in LookAtDialog.
    std::string words;
    for (char c : WindowTextOf(wnd))
        if (c != '&') words += c;
    return words;
}

// Ids of the system message box's controls: its text, its icon and its
// buttons (IDOK to IDCONTINUE).
const int kMessageTextId = 0xFFFF, kMessageIconId = 0x440;

// The toolkit's window ids: the toolbar, the tab strips of tabbed panes.
const int kToolbarId = 0xE800;
const int kTabStripId = 0xEA30;
// Print preview's buttons, from Close to Zoom Out.
const int kFirstPreviewButton = 0xE300, kLastPreviewButton = 0xE306;
// The file dialog's file type list.
const int kFileTypeList = 0x470;

// Toolbar buttons: 16 x 15 images on 23 x 22 buttons, separators 8 wide,
// after the bar's left border and gripper.
const int kToolbarButtonWidth = 23, kToolbarSeparatorWidth = 8, kToolbarFirstButtonX = 6;

// A window's caption: its frame's thickness, the caption's height and its
// buttons' width, in pixels.
struct CaptionMetrics {
    int frameX, frameY, height, button;
};

CaptionMetrics CaptionMetricsOf(HWND wnd) {
    // Tool windows use the small caption and small caption buttons, and resizable windows use the
    // thicker sizing frame; with the wrong metrics the computed points would miss the caption.
    const bool tool = (GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    const bool sizing = (StyleOf(wnd) & WS_THICKFRAME) != 0;
    return {GetSystemMetrics(sizing ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME),
            GetSystemMetrics(sizing ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME),
            GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION), GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE)};
}

// The close box of a window with a caption, in screen coordinates.
POINT CloseBoxOf(HWND wnd) {
    RECT at;
    GetWindowRect(wnd, &at);
    const CaptionMetrics caption = CaptionMetricsOf(wnd);
    // Half a caption button in from the right frame, one pixel further left, at mid-caption
    // height. For example, right 800, frameX 4 and button 36 give x = 800 - 4 - 18 - 1 = 777.
    return {at.right - caption.frameX - caption.button / 2 - 1, at.top + caption.frameY + caption.height / 2};
}

// Both style parts must be set, because a caption without a system menu shows no close box.
bool HasCloseBox(HWND wnd) { return (StyleOf(wnd) & (WS_CAPTION | WS_SYSMENU)) == (WS_CAPTION | WS_SYSMENU); }

}  // namespace

bool IsMessageBoxWindow(HWND wnd) {
    if (!IsDialog(wnd)) return false;
    bool text = false;
    // Every child must be the text, the icon or a standard button id, and one other control makes
    // this an ordinary dialog. A box without the text control is rejected as well. Ids are
    // compared on their low 16 bits.
    for (HWND child : DescendantsOf(wnd)) {
        const int id = GetDlgCtrlID(child) & 0xFFFF;
        if (id == kMessageTextId) text = true;
        else if (id != kMessageIconId && (id < IDOK || id > IDCONTINUE)) return false;
    }
    return text;
}

HWND ActiveDialogOf(const ProgramProcess& process) {
    // The windows come in Z order, the topmost first.
    for (HWND wnd : process.OtherWindows())
        if (IsDialog(wnd) && Usable(wnd)) return wnd;
    return nullptr;
}

// True when the OK button's text, with its '&' removed, contains "Save" anywhere.
bool IsSaveDialog(HWND dialog) { return ButtonWords(GetDlgItem(dialog, IDOK)).find("Save") != std::string::npos; }

std::string FileDialogExtension(HWND dialog) {
    const std::string type = WindowTextOf(GetDlgItem(dialog, kFileTypeList));
    // Takes the first "*." pattern in the type list's shown text and the letters and digits after
    // it. "Files (*.tvn)" gives ".tvn", while "All files (*.*)" leaves only "." and so returns
    // empty.
    const size_t star = type.find("*.");
    if (star == std::string::npos) return "";
    std::string extension = ".";
    for (size_t i = star + 2; i < type.size() && std::isalnum(static_cast<unsigned char>(type[i])); ++i)
        extension += type[i];
    return extension.size() > 1 ? extension : "";
}

HWND EditorEditBox(HWND editor) {
    // The first Edit found in DescendantsOf's order.
    for (HWND child : DescendantsOf(editor))
        if (HasClass(child, "Edit")) return child;
    return nullptr;
}

HWND EditorChoiceButton(HWND editor) {
    // The choice button is recognised as the first owner-drawn button found.
    for (HWND child : DescendantsOf(editor))
        if (HasClass(child, "Button") && (StyleOf(child) & BS_TYPEMASK) == BS_OWNERDRAW)
            return child;
    return nullptr;
}

DialogKind KindOfDialog(HWND dialog) {
    if (IsMessageBoxWindow(dialog)) return DialogKind::MessageBox;
    // The print dialogs have edit boxes and lists of the same ids as the
    // file dialogs': their captions tell them apart.
    const std::string caption = WindowTextOf(dialog);
    if (caption == "Print" || caption == "Print Setup") return DialogKind::PrintDialog;
    // Reached only when neither the message box test nor the print captions matched. A file dialog
    // needs both a name box and the file type list, and a folder browser is then any dialog
    // holding a tree view.
    if (FileNameBox(dialog) != nullptr && GetDlgItem(dialog, kFileTypeList) != nullptr) return DialogKind::FileDialog;
    for (HWND child : DescendantsOf(dialog))
        if (HasClass(child, "SysTreeView32")) return DialogKind::FolderBrowser;
    // A field editor is a dialog without a caption that holds the editor's OK id; anything
    // matching none of the tests is Other.
    if (caption.empty() && GetDlgItem(dialog, kEditorOkButton) != nullptr) return DialogKind::FieldEditor;
    return DialogKind::Other;
}

DialogScene LookAtDialog(HWND dialog) {
    DialogScene scene;
    for (HWND control : DescendantsOf(dialog)) {
        if (!Usable(control)) continue;
        const LONG_PTR style = StyleOf(control);
        // Read-only edits take no typing and are left out.
        if (HasClass(control, "Edit")) {
            // A combo box's own edit is used through the combo box.
            if (!(style & ES_READONLY) && !HasClass(GetParent(control), "ComboBox"))
                scene.edits.push_back(control);
        } else if (HasClass(control, "Button")) {
            // Group boxes are only frames and are dropped. Check boxes and radio buttons of every
            // kind go to checks. Every other button type, push buttons among them, becomes a
            // closer or a plain button.
            switch (style & BS_TYPEMASK) {
                case BS_GROUPBOX: break;
                case BS_CHECKBOX:
                case BS_AUTOCHECKBOX:
                case BS_3STATE:
                case BS_AUTO3STATE:
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON: scene.checks.push_back(control); break;
                default: {
                    const int id = GetDlgCtrlID(control);
                    const std::string words = ButtonWords(control);
                    // A button closes by its id (IDOK, IDCANCEL) or by its words alone, so
                    // "&Close" under any id still counts as a closer.
                    const bool closes = id == IDOK || id == IDCANCEL || words == "OK" || words == "Cancel" ||
                                        words == "Close";
                    (closes ? scene.closers : scene.buttons).push_back(control);
                }
            }
        } else if (HasClass(control, "ComboBox")) {
            scene.combos.push_back(control);
        } else if (HasClass(control, "SysTabControl32")) {
            scene.tabs.push_back(control);
        } else if (HasClass(control, "ListBox") || HasClass(control, "SysListView32")) {
            scene.lists.push_back(control);
        } else if (HasClass(control, "msctls_updown32") || HasClass(control, "msctls_trackbar32") ||
                   HasClass(control, "SysTreeView32") || HasClass(control, "ZelChart2D8") ||
                   (HasClass(control, "Static") && (style & SS_NOTIFY))) {
            // Classes that match none of these tests, Statics without SS_NOTIFY among them, are
            // listed nowhere.
            scene.others.push_back(control);
        }
    }
    return scene;
}

POINT CaptionOf(HWND wnd) {
    RECT at;
    GetWindowRect(wnd, &at);
    const CaptionMetrics caption = CaptionMetricsOf(wnd);
    // Four pixels in from the left frame at mid-caption height, at the caption's left end and away
    // from its buttons on the right.
    return {at.left + caption.frameX + 4, at.top + caption.frameY + caption.height / 2};
}

bool OnScreen(POINT at) {
    // The virtual screen spans every monitor, and its right and bottom edges are excluded, so left
    // + width is already off it.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return at.x >= left && at.y >= top && at.x < left + GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
           at.y < top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

MainWindowScene LookAtMainWindow(const ProgramProcess& process) {
    MainWindowScene scene;
    HWND frame = process.Frame();
    HWND client = FindDescendant(frame, "MDIClient", "");
    DWORD_PTR active = 0;
    // SMTO_ABORTIFHUNG with a 5000 ms limit keeps a hung program from blocking the look. When the
    // call fails, or there is no MDI client, activeChild stays null and only the toolbar and close
    // boxes are gathered.
    if (client != nullptr && SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &active))
        scene.activeChild = reinterpret_cast<HWND>(active);

    // The frame comes first, followed by the program's other top-level windows that are neither
    // dialogs nor popup menus.
    std::vector<HWND> topLevels = {frame};
    for (HWND wnd : process.OtherWindows())
        if (!IsDialog(wnd) && !IsPopupMenu(wnd)) topLevels.push_back(wnd);
    for (HWND top : topLevels) {
        for (HWND wnd : DescendantsOf(top)) {
            // The loop never stops at a match, so the last visible window with the toolbar id
            // found across all these windows is kept; a status bar with that id is excluded.
            if (GetDlgCtrlID(wnd) == kToolbarId && IsWindowVisible(wnd) &&
                !HasClass(wnd, "msctls_statusbar32"))
                scene.toolbar = wnd;
        }
        if (HasCloseBox(top) && OnScreen(CloseBoxOf(top))) {
            // The frame's close box is marked both may-ask and exiting; any other top-level
            // window's box is marked neither.
            const bool main = top == frame;
            scene.closeBoxes.push_back({CloseBoxOf(top), main ? "the main window" : "\"" + WindowTextOf(top) + "\"",
                                        main, main});
        }
    }
    if (client != nullptr) {
        for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            // Only restored document windows are listed, not maximised or minimised ones, each
            // marked as may-ask because closing a document may ask to save it.
            if (IsWindowVisible(child) && !IsZoomed(child) && !IsIconic(child) && HasCloseBox(child) &&
                OnScreen(CloseBoxOf(child)))
                scene.closeBoxes.push_back({CloseBoxOf(child), "the document window \"" + WindowTextOf(child) + "\"",
                                            true, false});
        }
    }
    // Without an active document, fields, form buttons, tab strips, charts and preview buttons all
    // stay empty.
    if (scene.activeChild == nullptr) return scene;
    // Behind the active document's window, the others' windows are visible
    // too, but covered: only the active one's are used.
    for (HWND wnd : DescendantsOf(scene.activeChild)) {
        if (!IsWindowVisible(wnd)) continue;
        const int id = GetDlgCtrlID(wnd);
        // Preview buttons count only when enabled, and tab strips are recognised by the toolkit's
        // id alone, whatever their class.
        if (HasClass(wnd, "Button") && id >= kFirstPreviewButton && id <= kLastPreviewButton &&
            IsWindowEnabled(wnd))
            scene.previewButtons.push_back(wnd);
        else if (id == kTabStripId) scene.tabStrips.push_back(wnd);
        else if (HasClass(wnd, "ZelChart2D8"))
            scene.charts.push_back(wnd);
        else if (IsDialog(wnd)) {
            // The form scrolls in its pane: only what the pane shows of it
            // can be pointed at.
            RECT pane;
            // The pane is the form's parent. A control counts only when its middle lies inside the
            // pane's screen rectangle, so controls scrolled out of view are left out.
            GetWindowRect(GetParent(wnd), &pane);
            for (HWND control : DescendantsOf(wnd)) {
                if (!Usable(control) || !PtInRect(&pane, MiddleOf(control))) continue;
                const LONG_PTR style = StyleOf(control);
                if (HasClass(control, "Static") && (style & SS_NOTIFY))
                    scene.fields.push_back(control);
                // Push, default push and owner-drawn buttons become form buttons; check boxes and
                // radio buttons on a form are not listed.
                const LONG_PTR kind = style & BS_TYPEMASK;
                if (HasClass(control, "Button") &&
                    (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW))
                    scene.formButtons.push_back(control);
            }
        }
    }
    return scene;
}

std::vector<ToolbarButton> ToolbarButtonsOf(HWND toolbar, const std::vector<WalkCommand>& buttons) {
    std::vector<ToolbarButton> shown;
    if (toolbar == nullptr) return shown;
    RECT at;
    GetWindowRect(toolbar, &at);
    // A bar wider than tall is a row, and positions then run along x; otherwise they run along y.
    // A square bar counts as a row.
    const bool across = at.right - at.left >= at.bottom - at.top;
    int along = (across ? at.left : at.top) + kToolbarFirstButtonX;
    for (const WalkCommand& button : buttons) {
        // A separator, an entry with an empty name, only moves the position on by 8.
        if (button.name[0] == '\0') {
            along += kToolbarSeparatorWidth;
            continue;
        }
        // Worked example: a bar at left 100 puts New's middle at 100 + 6 + 11 = 117, Open's at 140
        // and Save's at 163, and after the separator the first tool's at 194.
        const int middle = along + kToolbarButtonWidth / 2;
        // The first button whose middle passes the bar's far end stops the loop, so neither it nor
        // any button after it is listed.
        if (middle >= (across ? at.right : at.bottom)) break;
        const POINT point = across ? POINT{middle, (at.top + at.bottom) / 2} : POINT{(at.left + at.right) / 2, middle};
        // A button off the screen is skipped but still takes up its width, so the buttons after it
        // keep their places.
        if (OnScreen(point)) shown.push_back({&button, point});
        along += kToolbarButtonWidth;
    }
    return shown;
}

BoxVerdict JudgeBox(const ShownBox& box, const std::string& programName, BoxPolicy policy) {
    // The assertion caption is tested first, so it wins over the policy and over every other rule.
    if (box.caption == "ASSERTION FAILURE") return BoxVerdict::Assertion;
    // The framework's boxes bear the program's name: its question whether
    // to save, its refusal to save onto the file another open document
    // holds, and its reports of failures.
    if (box.caption == programName && box.text.compare(0, 16, "Save changes to ") != 0 &&
        box.text.find(" is open in another window.") == std::string::npos)
        return BoxVerdict::FrameworkFailure;
    // Any other box is judged by the action's policy alone: Expected after a may-ask action,
    // NotAsked after a quiet one. This includes the program's save question and its
    // open-in-another-window refusal; 16 is the length of "Save changes to ", so only the start of
    // the text is compared.
    return policy == BoxPolicy::MayAsk ? BoxVerdict::Expected : BoxVerdict::NotAsked;
}

const char* BoxVerdictName(BoxVerdict verdict) {
    switch (verdict) {
        case BoxVerdict::Expected: return "expected";
        case BoxVerdict::Assertion: return "an assertion";
        case BoxVerdict::FrameworkFailure: return "the framework reports a failure";
        case BoxVerdict::NotAsked: return "a box after an action that asks nothing";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

WORD KeyOfCharacter(char c) {
    const SHORT key = VkKeyScanA(c);
    // VkKeyScanA gives -1 when no key on the current layout types the character. Otherwise the low
    // byte is the virtual key and the shift state in the high byte is dropped. The fallback
    // upper-cases the character, which for letters and digits equals their virtual key.
    return key == -1 ? static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))) : static_cast<WORD>(key & 0xFF);
}

KeyChord ParseKeyChord(const std::string& keys) {
    KeyChord chord;
    size_t at = 0;
    // Leading ^, + and % become Ctrl, Shift and Alt in the order written; the rest is the key's
    // name.
    for (; at < keys.size() && strchr("^+%", keys[at]); ++at)
        chord.modifiers.push_back(keys[at] == '^' ? VK_CONTROL : keys[at] == '+' ? VK_SHIFT : VK_MENU);
    const std::string name = keys.substr(at);
    static const struct { const char* name; WORD key; } kNamed[] = {
        {"{BACK}", VK_BACK}, {"{DEL}", VK_DELETE}, {"{INS}", VK_INSERT}, {"{ESC}", VK_ESCAPE}, {"{ENTER}", VK_RETURN}};
    for (const auto& named : kNamed)
        if (name == named.name) chord.key = named.key;
    // "F" followed by a number: "^F4" gives Ctrl and VK_F1 + 4 - 1 = VK_F4. A lone "F" is a single
    // character and goes to KeyOfCharacter instead.
    if (chord.key == 0 && name.size() > 1 && name[0] == 'F') chord.key = static_cast<WORD>(VK_F1 + std::atoi(name.c_str() + 1) - 1);
    if (chord.key == 0 && name.size() == 1) chord.key = KeyOfCharacter(name[0]);
    // A name that matches no rule leaves key at 0.
    return chord;
}

}  // namespace testing_harness
