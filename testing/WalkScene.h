// What the random walk sees of a shipped program before it acts: which
// dialog takes the input and of what kind, what the main window offers
// (form fields and buttons, tab strips, graphs, the toolbar, print preview's
// buttons, close boxes), how each box shown is judged, and the keys of its
// commands.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "WalkedProgram.h"

namespace testing_harness {

// The system's message box (MessageBox): a dialog holding only its text,
// icon and buttons.
bool IsMessageBoxWindow(HWND wnd);
// The program's dialog that takes the input now: the topmost visible and
// enabled one (a box over a dialog, not the dialog); null when none.
HWND ActiveDialogOf(const ProgramProcess& process);

enum class DialogKind { MessageBox, FileDialog, PrintDialog, FolderBrowser, FieldEditor, Other };
DialogKind KindOfDialog(HWND dialog);

// Whether the file dialog saves, and the extension of its file type
// (".tvn"; empty for all files). Its name box is FileNameBox's.
bool IsSaveDialog(HWND dialog);
std::string FileDialogExtension(HWND dialog);

// The field editor (a dialog without caption): its OK button, which both
// programs give this id, its edit box and its choice menu's button (null
// for notes, which have none).
const int kEditorOkButton = 1018;
HWND EditorEditBox(HWND editor);
HWND EditorChoiceButton(HWND editor);

// The controls of a dialog a person can use now (visible and enabled), by
// kind. Closers are the buttons that end the dialog (OK, Cancel, Close,
// their ids); Others are up-down arrows, track bars, list views, graphs
// and clickable texts.
struct DialogScene {
    std::vector<HWND> edits, buttons, checks, combos, tabs, lists, others, closers;
};
DialogScene LookAtDialog(HWND dialog);

// A window's close box, on the screen.
struct CloseBox {
    POINT at;
    std::string what;
    bool mayAsk;  // closing a document's window may ask to save it
    bool exits;   // the main window's: the program ends
};

struct MainWindowScene {
    HWND activeChild = nullptr;  // the active document's window
    HWND toolbar = nullptr;      // docked or floating
    std::vector<HWND> fields;    // the active form's specification fields
    std::vector<HWND> formButtons;
    std::vector<HWND> tabStrips;
    std::vector<HWND> charts;          // the graphs shown
    std::vector<HWND> previewButtons;  // while print preview shows
    std::vector<CloseBox> closeBoxes;
};
MainWindowScene LookAtMainWindow(const ProgramProcess& process);

// The toolbar's buttons where they show now, with their commands (from
// `buttons`, the toolbar's buttons from the left, separators with an empty
// name), those on the screen. Empty when the bar is not laid out in one row
// or one column.
struct ToolbarButton {
    const WalkCommand* command;
    POINT at;
};
std::vector<ToolbarButton> ToolbarButtonsOf(HWND toolbar, const std::vector<WalkCommand>& buttons);

// A point of a window's caption, at its left end, clear of its buttons.
POINT CaptionOf(HWND wnd);

// Whether a person could click there: a floating toolbar dropped at the
// screen's edge has its close box and buttons past it. The scenes list only
// such places.
bool OnScreen(POINT at);

// How a box shown after an action is judged.
enum class BoxVerdict {
    Expected,          // a question, refusal or numbered message after an action that may ask
    Assertion,         // "ASSERTION FAILURE": always a fault
    FrameworkFailure,  // the framework's own report of a failure ("could not ...")
    NotAsked,          // a message box after a quiet action
};
BoxVerdict JudgeBox(const ShownBox& box, const std::string& programName, BoxPolicy policy);
const char* BoxVerdictName(BoxVerdict verdict);

// The virtual key of a character on this keyboard.
WORD KeyOfCharacter(char c);
// An accelerator's keys ("^S", "+F6", "%{BACK}"): its modifiers and key.
struct KeyChord {
    std::vector<WORD> modifiers;
    WORD key = 0;
};
KeyChord ParseKeyChord(const std::string& keys);

}  // namespace testing_harness
