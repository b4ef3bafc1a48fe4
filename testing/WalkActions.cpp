/*
 * The walk's actions against a running program: each call to Act looks first for an open menu,
 * then for the program's active dialog, then at the main window, and takes one action picked at
 * random with weights set by what is shown, naming it to Begin with a box policy before any input
 * goes out. Visits to the same dialog are counted in lastDialog_ and actionsInDialog_, and once
 * kActionsPerDialog is reached CloseDialog takes over, clicking closing buttons until the dialog
 * goes. exitChosen_ is set by actions whose command or box exits the program and cleared when the
 * main window acts again. Faults go to Count under kinds such as kRoundTrip and kStuckDialog,
 * lesser misses to log_.Note.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>

#include "HostCommand.h"
#include "InputRetry.h"
#include "WalkScene.h"
#include "Walker.h"
#include "WindowHelpers.h"

namespace testing_harness {

namespace {

// After this many actions in one dialog the walk closes it.
const int kActionsPerDialog = 30;
// How long a dialog may take to close (a sweep to stop) before it counts.
const DWORD kDialogCloseLimitMs = 180000;

// The buttons that close a dialog (Stop first: a sweep keeps its dialog
// until it has stopped).
const char* const kClosingButtons[] = {"Stop", "Cancel", "Close", "OK"};

// The first closing button of `dialog` that is shown and enabled, or null.
HWND ClosingButtonOf(HWND dialog) {
    // The order of kClosingButtons decides the pick: when Stop and Cancel both show enabled, Stop
    // wins, so a running sweep is stopped before it is cancelled. Null when every one is missing,
    // hidden or disabled.
    for (const char* text : kClosingButtons) {
        HWND button = FindDescendant(dialog, "Button", text);
        if (button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button)) return button;
    }
    return nullptr;
}

// How the closing buttons of `dialog` show: each one's text, and whether it
// is there, shown and enabled.
std::vector<std::string> ClosingButtonsShown(HWND dialog) {
    // Always four entries, in kClosingButtons order, such as {"Stop enabled", "Cancel disabled",
    // "Close none", "OK hidden"}; CloseDialog compares two such lists to tell whether a click
    // changed the dialog, so their order and wording must stay stable.
    std::vector<std::string> shown;
    for (const char* text : kClosingButtons) {
        HWND button = FindDescendant(dialog, "Button", text);
        shown.push_back(std::string(text) + (button == nullptr           ? " none"
                                             : !IsWindowVisible(button) ? " hidden"
                                             : !IsWindowEnabled(button) ? " disabled"
                                                                        : " enabled"));
    }
    return shown;
}

}  // namespace

// The sample path is the scratch folder, then tag_, a dash and the first data file's base name:
// data "data/run.xyz", scratch "C:\s" and tag "w1" give "C:\s\w1-run.xyz". dataFiles must hold at
// least one name.
void Walker::OpenSample() {
    const std::string& data = program_.dataFiles.front();
    // With no slash in the name find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // name is kept.
    const std::string sample = scratch_ + "\\" + tag_ + "-" + data.substr(data.find_last_of("/\\") + 1);
    Begin(BoxPolicy::Quiet, "File > Open of the sample " + sample);
    // Menu takes the letters pressed after Alt, as ChooseMenuCommand's description shows; a false
    // return ends the action with nothing logged beyond Begin.
    if (!Menu("fo")) return;
    HWND dialog = process_->WaitForWindow("Open", 20000);
    if (dialog == nullptr) {
        log_.Note("no Open dialog");
        return;
    }
    Settle();
    if (!TypePathIntoFileDialog(dialog, sample)) return;
    const std::string name = sample.substr(sample.find_last_of('\\') + 1);
    // Success is judged only by the document's name appearing in the frame title within 20 s; a
    // miss is noted, not counted.
    if (!process_->WaitFor([&] { return process_->Title().find(name) != std::string::npos; }, 20000))
        log_.Note("the sample's name is not in the title");
}

// The checks go in this order because an open menu holds the keyboard: it is answered before any
// dialog or the main window is looked at.
void Walker::Act(Rng& rng) {
    if (process_->MenuShown()) {
        Begin(BoxPolicy::MayAsk, "a menu is open: choose from it");
        ChooseFromPopupMenu(rng);
        return;
    }
    HWND dialog = ActiveDialogOf(*process_);
    if (dialog == nullptr) {
        // Leaving every dialog resets the count, so the next dialog shown starts again at 0 even
        // if it reuses an earlier handle.
        lastDialog_ = nullptr;
        actionsInDialog_ = 0;
        ActInMainWindow(rng);
        return;
    }
    // A new dialog starts at 0 and each further visit adds one, so 30 actions are taken in it
    // (counts 0 to 29) and the visit that reaches 30 closes it instead.
    actionsInDialog_ = dialog == lastDialog_ ? actionsInDialog_ + 1 : 0;
    lastDialog_ = dialog;
    if (actionsInDialog_ >= kActionsPerDialog) {
        CloseDialog(dialog);
        return;
    }
    ActInDialog(dialog, rng);
}

void Walker::ActInMainWindow(Rng& rng) {
    // The boxes and dialogs an exit brought are behind.
    exitChosen_ = false;
    const MainWindowScene scene = LookAtMainWindow(*process_);
    // How often each kind of action is taken, by what the window shows.
    enum { kMenu, kAccelerator, kToolbar, kField, kFormButton, kTab, kGraphMenu, kPreview, kRoundTrip, kMoveBar,
           kCloseBox, kKinds };
    // A kind whose part of the scene is missing gets weight 0, and the actions below index the
    // scene's lists without checking their size, relying on that. With only menus, accelerators
    // and one close box the weights are 34, 6 and 1, a sum of 41.
    int weights[kKinds] = {};
    weights[kMenu] = 34;
    weights[kAccelerator] = 6;
    weights[kToolbar] = scene.toolbar != nullptr ? 8 : 0;
    weights[kField] = scene.fields.empty() ? 0 : 16;
    weights[kFormButton] = scene.formButtons.empty() ? 0 : 4;
    weights[kTab] = scene.tabStrips.empty() ? 0 : 8;
    weights[kGraphMenu] = scene.charts.empty() ? 0 : 6;
    weights[kPreview] = scene.previewButtons.empty() ? 0 : 40;
    // The round trip needs a document window, and is left out while print preview shows, whose
    // buttons then get the large weight 40.
    weights[kRoundTrip] = scene.activeChild != nullptr && scene.previewButtons.empty() ? 3 : 0;
    weights[kMoveBar] = scene.toolbar != nullptr ? 2 : 0;
    // The main window's close box ends the program: it is taken seldom.
    weights[kCloseBox] = scene.closeBoxes.size() > 1 ? 3 : 1;
    switch (rng.Weighted(weights, kKinds)) {
        case kMenu: ChooseMenuCommand(rng); break;
        case kAccelerator: PressAccelerator(rng); break;
        case kToolbar: ClickToolbarButton(rng); break;
        case kField: OpenFieldEditor(rng); break;
        case kFormButton: ClickFormButton(rng); break;
        case kTab: ClickTab(rng); break;
        case kGraphMenu: UseGraphMenu(rng); break;
        case kPreview: ClickPreviewButton(rng); break;
        case kRoundTrip: SaveReopenAndCompare(rng); break;
        case kMoveBar: MoveToolbar(rng); break;
        case kCloseBox: CloseWindowByItsBox(rng); break;
    }
}

// Without an active document window only commands marked withoutDocument are offered; the picked
// index is into the filtered list, which commands and weights keep parallel.
void Walker::ChooseMenuCommand(Rng& rng) {
    const bool document = LookAtMainWindow(*process_).activeChild != nullptr;
    std::vector<const WalkCommand*> commands;
    std::vector<int> weights;
    for (const WalkCommand& command : program_.menuCommands) {
        if (!document && !command.withoutDocument) continue;
        commands.push_back(&command);
        weights.push_back(command.weight);
    }
    // No command fits: the action returns before Begin, so none is logged.
    if (commands.empty()) return;
    const WalkCommand& command = *commands[rng.Weighted(weights.data(), static_cast<int>(weights.size()))];
    Begin(command.boxes, std::string("menu ") + command.name + " (Alt+" + command.keys + ")" + ExitMark(command));
    // The exit flag is set from the command before its keys are sent, since those keys may end the
    // program.
    exitChosen_ = command.exits;
    Menu(command.keys);
}

void Walker::PressAccelerator(Rng& rng) {
    std::vector<int> weights;
    // The weights follow program_.accelerators one to one, so the picked index is used on that
    // list directly.
    for (const WalkCommand& command : program_.accelerators) weights.push_back(command.weight);
    if (weights.empty()) return;
    const WalkCommand& command =
        program_.accelerators[rng.Weighted(weights.data(), static_cast<int>(weights.size()))];
    Begin(command.boxes, std::string("accelerator ") + command.name + " (" + command.keys + ")" + ExitMark(command));
    exitChosen_ = command.exits;
    // The accelerator's key text is split into its modifiers and key; the frame is brought forward
    // first because TapChord's keys go to the foreground window.
    const KeyChord chord = ParseKeyChord(command.keys);
    Front(process_->Frame());
    TapChord(chord.modifiers, chord.key);
    Settle();
}

void Walker::ClickToolbarButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    // ToolbarButtonsOf pairs the bar's shown buttons with the program's known ones; each carries
    // its command and the screen point to click.
    const std::vector<ToolbarButton> buttons = ToolbarButtonsOf(scene.toolbar, program_.toolbarButtons);
    if (buttons.empty()) return;
    const ToolbarButton& button = buttons[rng.Below(static_cast<int>(buttons.size()))];
    Begin(button.command->boxes, std::string("toolbar button ") + button.command->name + ExitMark(*button.command));
    exitChosen_ = button.command->exits;
    // The bar's root window is brought forward, which for a floating bar is its own frame rather
    // than the main window.
    Front(GetAncestor(scene.toolbar, GA_ROOT));
    ClickScreen(button.at);
    Settle();
}

void Walker::OpenFieldEditor(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    // Fields are picked uniformly. The description names the field by its control ID and text.
    HWND field = scene.fields[rng.Below(static_cast<int>(scene.fields.size()))];
    Begin(BoxPolicy::MayAsk, "the form's field " + std::to_string(GetDlgCtrlID(field)) + " \"" +
                                 WindowTextOf(field) + "\": pointer over it, then Enter");
    Front(process_->Frame());
    const auto focused = [&] { return process_->FocusedWindow() == field; };
    // The pointer goes over the field first; only if the focus does not follow within 2 s is the
    // field clicked, and a second 2 s miss ends the action with a note.
    PointAt(field);
    if (!process_->WaitFor(focused, 2000)) ClickControl(field);
    if (!process_->WaitFor(focused, 2000)) {
        log_.Note("the field did not take the focus");
        return;
    }
    // Enter opens the editor; a click on the focused field does too.
    if (rng.Chance(80)) TapKey(VK_RETURN);
    else ClickControl(field);
    process_->WaitFor([&] { return ActiveDialogOf(*process_) != nullptr; }, 3000);
    Settle();
}

void Walker::ClickFormButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND button = scene.formButtons[rng.Below(static_cast<int>(scene.formButtons.size()))];
    Begin(BoxPolicy::MayAsk, "the form's button \"" + WindowTextOf(button) + "\"");
    Front(process_->Frame());
    ClickControl(button);
    Settle();
}

void Walker::ClickTab(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND strip = scene.tabStrips[rng.Below(static_cast<int>(scene.tabStrips.size()))];
    RECT at;
    GetWindowRect(strip, &at);
    // The tabs start after the strip's four square scroll buttons.
    const int height = at.bottom - at.top;
    const int first = at.left + 4 * (height + 1) + 3;
    // The x range is bounded to 360 pixels from the first tab and never below 1, so a strip
    // narrower than its scroll buttons still gives a valid bound: right at 300 gives a bound of
    // 113 from x 187.
    const int x = first + rng.Below(std::max(1, std::min<int>(at.right - first, 360)));
    Begin(BoxPolicy::Quiet, "a click on a tab strip at x " + std::to_string(x));
    Front(process_->Frame());
    ClickScreen({x, (at.top + at.bottom) / 2});
    Settle();
}

void Walker::UseGraphMenu(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND chart = scene.charts[rng.Below(static_cast<int>(scene.charts.size()))];
    RECT at;
    GetWindowRect(chart, &at);
    // The point is kept 10 pixels inside each edge of the chart, with the bound held at 1 or more
    // for a chart 20 pixels wide or less.
    const POINT point = {at.left + 10 + rng.Below(std::max(1, static_cast<int>(at.right - at.left - 20))),
                         at.top + 10 + rng.Below(std::max(1, static_cast<int>(at.bottom - at.top - 20)))};
    Begin(BoxPolicy::MayAsk, "a right click on a graph, then its menu");
    Front(process_->Frame());
    // The right button goes down and up where the pointer was just set, without PlacePointer's
    // wait, and the popup menu it opens is answered at once.
    SetPointer(point);
    SendMouseButtons(MOUSEEVENTF_RIGHTDOWN);
    SendMouseButtons(MOUSEEVENTF_RIGHTUP);
    ChooseFromPopupMenu(rng);
}

void Walker::ClickPreviewButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND button = scene.previewButtons[rng.Below(static_cast<int>(scene.previewButtons.size()))];
    const std::string text = WindowTextOf(button);
    // "Print" opens the print dialog; the others page and zoom.
    Begin(text == "Print" ? BoxPolicy::MayAsk : BoxPolicy::Quiet, "print preview's button \"" + text + "\"");
    Front(process_->Frame());
    ClickControl(button);
    Settle();
}

void Walker::MoveToolbar(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    RECT bar;
    GetWindowRect(scene.toolbar, &bar);
    const bool floating = GetAncestor(scene.toolbar, GA_ROOT) != process_->Frame();
    // A bar at least as wide as it is tall lies across, and its gripper is 3 pixels in from the
    // left end; an upright bar's is 3 pixels below the top.
    const bool across = bar.right - bar.left >= bar.bottom - bar.top;
    // A docked bar is taken by its gripper, at its left or top end; a
    // floating one by its frame's caption, at its left end. A floating
    // bar goes to an edge of the main window, where it docks, or its
    // caption is double-clicked, which docks it where it was; a docked one
    // goes to the middle of the screen, where it floats.
    const POINT from = floating ? CaptionOf(GetAncestor(scene.toolbar, GA_ROOT))
                       : across ? POINT{bar.left + 3, (bar.top + bar.bottom) / 2}
                                : POINT{(bar.left + bar.right) / 2, bar.top + 3};
    // A grip point off the screen could not be pressed, so the action is dropped before Begin.
    if (!OnScreen(from)) return;
    static const char* const kEdges[] = {"top", "left", "right", "bottom"};
    // Five outcomes: 0 to 3 pick an edge of the main window for a floating bar, and 4
    // double-clicks its caption instead; a docked bar ignores the edge.
    const int edge = rng.Below(5);
    if (floating && edge == 4) {
        Begin(BoxPolicy::Quiet, "the floating toolbar's caption double-clicked");
        Front(GetAncestor(scene.toolbar, GA_ROOT));
        SetPointer(from);
        // Two clicks at the set pointer, each press 20 ms from the next, make the double click on
        // the caption.
        for (int click = 0; click < 2; ++click) {
            SendMouseButtons(MOUSEEVENTF_LEFTDOWN);
            SendMouseButtons(MOUSEEVENTF_LEFTUP);
        }
        Settle();
        return;
    }
    RECT frame;
    GetWindowRect(process_->Frame(), &frame);
    const POINT edges[] = {{(frame.left + frame.right) / 2, frame.top + 45},
                           {frame.left + 12, (frame.top + frame.bottom) / 2},
                           {frame.right - 12, (frame.top + frame.bottom) / 2},
                           {(frame.left + frame.right) / 2, frame.bottom - 40}};
    // A docked bar goes to a screen point x 200 to 999, y 250 to 749 (taking Below(n) as 0 to n -
    // 1), where it floats.
    const POINT to = floating ? edges[edge] : POINT{200 + rng.Below(800), 250 + rng.Below(500)};
    Begin(BoxPolicy::Quiet, floating ? std::string("the floating toolbar dragged to the ") + kEdges[edge] + " edge"
                                     : "the toolbar dragged off its dock");
    HWND barFrame = GetAncestor(scene.toolbar, GA_ROOT);
    Front(barFrame);
    // The drag's capture is waited for on the thread that owns the bar's frame, in 8 steps,
    // without Ctrl or Escape.
    SendDrag(from, to, GetWindowThreadProcessId(barFrame, nullptr), false, false, 8);
    Settle();
}

void Walker::CloseWindowByItsBox(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    std::vector<const CloseBox*> others;
    const CloseBox* main = nullptr;
    for (const CloseBox& box : scene.closeBoxes) {
        // The box marked exits is the main window's; any other goes to the list of children's
        // boxes.
        if (box.exits) main = &box;
        else others.push_back(&box);
    }
    if (main == nullptr && others.empty()) return;
    const CloseBox& box =
        others.empty() || (main != nullptr && rng.Chance(15)) ? *main : *others[rng.Below(static_cast<int>(others.size()))];
    Begin(box.mayAsk ? BoxPolicy::MayAsk : BoxPolicy::Quiet,
          "the close box of " + box.what + (box.exits ? kExitMark : ""));
    exitChosen_ = box.exits;
    Front(process_->Frame());
    ClickScreen(box.at);
    Settle();
}

void Walker::SaveReopenAndCompare(Rng& rng) {
    // The second file strips the extension and adds "-again": a saved path "C:\s\rt3.abc" with
    // extension ".abc" gives "C:\s\rt3-again.abc".
    const std::string saved = NewScratchFile("rt", program_.extension);
    const std::string again = saved.substr(0, saved.size() - program_.extension.size()) + "-again" +
                              program_.extension;
    // Two windows on the reopened document, then one of them closed: the
    // graphs the document keeps stay as the file held them.
    const int closedWindow = rng.Chance(50) ? 1 : 2;
    // The files hold the results of the last run, which a document opened
    // from a file does not have until it runs: both sides are run first.
    Begin(BoxPolicy::MayAsk, "Run, Save As " + saved + ", Close, Open it, New Window, close window " +
                                 std::to_string(closedWindow) + ", Run, Save As " + again + ", compare the files");
    const std::string name = saved.substr(saved.find_last_of('\\') + 1);
    const std::string nameAgain = again.substr(again.find_last_of('\\') + 1);
    const auto titled = [&](const std::string& shown) {
        return process_->Title().find(shown) != std::string::npos;
    };
    // The boxes a step brings (a refused run, the warning that a save has
    // no results) are answered with their default button, OK.
    const auto answerBoxes = [&](const std::function<bool()>& done, DWORD waitMs) {
        // Up to three boxes are answered in turn; each wait lasts up to waitMs for done or any
        // active dialog, and the loop stops at a dialog that is not a message box, or at none.
        // False only when Check fails.
        for (int box = 0; box < 3 && !done(); ++box) {
            HWND shownBox = nullptr;
            process_->WaitFor(
                [&] {
                    shownBox = ActiveDialogOf(*process_);
                    return done() || shownBox != nullptr;
                },
                waitMs);
            if (!Check()) return false;
            if (shownBox == nullptr || !IsMessageBoxWindow(shownBox)) break;
            Front(shownBox);
            TapKey(VK_RETURN);
            Settle();
        }
        return true;
    };
    // A run's boxes come while its command runs, so before the menu closed.
    const auto run = [&] { return Menu("sr") && answerBoxes([] { return false; }, 500); };
    // Each step goes on only when the one before did what it should; a
    // refusal the program explains (a numbered message) ends the round trip.
    const auto saveAs = [&](const std::string& path, const std::string& shown) {
        // A save counts only when the title shows the new name and the file exists within 10 s;
        // any step failing returns false and ends the round trip.
        if (!Menu("fa")) return false;
        HWND dialog = process_->WaitForWindow("Save As", 10000);
        if (dialog == nullptr) return false;
        Settle();
        if (!TypePathIntoFileDialog(dialog, path)) return false;
        if (!answerBoxes([&] { return titled(shown); }, 3000)) return false;
        return process_->WaitFor([&] { return titled(shown) && FileExists(path); }, 10000);
    };
    // Before the first file is saved, failures are only noted; from the reopening on, failures are
    // counted as kRoundTrip when Check still passes.
    if (!run() || !saveAs(saved, name)) {
        log_.Note("the first save did not happen: no round trip");
        return;
    }
    // Close must take the name out of the title within 10 s before the file is opened again.
    if (!Menu("fc") || !process_->WaitFor([&] { return !titled(name); }, 10000)) {
        log_.Note("the saved document did not close: no round trip");
        return;
    }
    if (!Check()) return;
    if (!Menu("fo")) return;
    HWND open = process_->WaitForWindow("Open", 10000);
    if (open == nullptr) return;
    Settle();
    if (!TypePathIntoFileDialog(open, saved)) return;
    if (!process_->WaitFor([&] { return titled(name); }, 20000)) {
        if (Check()) Count(kRoundTrip, "the saved file " + saved + " did not open again");
        return;
    }
    if (!Check()) return;
    // A failure to make and close the second window is noted, and the round trip still runs and
    // saves the reopened document.
    if (!NewWindowThenCloseOne(name, closedWindow)) log_.Note("the second window was not made and closed");
    if (!Check() || !run()) return;
    if (!saveAs(again, nameAgain)) {
        if (Check()) Count(kRoundTrip, "the reopened file " + saved + " could not be saved again");
        return;
    }
    log_.SameFileCheck(saved, again);
    // An empty difference means the two saves match; otherwise it is counted with both paths in
    // Unix form so they can be opened from the host.
    const std::string difference = DocumentDifference(FileBytes(saved), FileBytes(again));
    if (!difference.empty())
        Count(kRoundTrip, "saved, reopened and saved again, the file differs at " + difference + "; the files: " +
                              UnixPathOf(saved) + " and " + UnixPathOf(again));
}

void Walker::ActInDialog(HWND dialog, Rng& rng) {
    const DialogKind kind = KindOfDialog(dialog);
    const std::string caption = WindowTextOf(dialog);
    // Usage is tallied by a key: all field editors under one key, message boxes by caption after a
    // prefix, any other dialog by its caption.
    ++dialogsUsed_[kind == DialogKind::FieldEditor ? "(field editor)"
                   : kind == DialogKind::MessageBox ? "(message box) " + caption
                                                    : caption];
    switch (kind) {
        case DialogKind::MessageBox: AnswerMessageBox(dialog, rng); break;
        case DialogKind::FileDialog: AnswerFileDialog(dialog, rng); break;
        case DialogKind::PrintDialog: AnswerPrintDialog(dialog, rng); break;
        case DialogKind::FolderBrowser:
            Begin(BoxPolicy::MayAsk, "the folder browser: Escape");
            Front(dialog);
            TapKey(VK_ESCAPE);
            Settle();
            break;
        case DialogKind::FieldEditor: UseFieldEditor(dialog, rng); break;
        case DialogKind::Other: UseDialogControl(dialog, rng); break;
    }
}

void Walker::AnswerMessageBox(HWND box, Rng& rng) {
    const ShownBox shown = DescribeShownBox(box);
    if (shown.buttons.empty()) return;
    // An assertion box has OK only; the program then ends.
    const std::string& button = shown.buttons[rng.Below(static_cast<int>(shown.buttons.size()))];
    Begin(BoxPolicy::MayAsk, "answer " + shown.caption + " with \"" + button + "\"");
    HWND control = FindDescendant(box, "Button", button);
    Front(box);
    if (control != nullptr) ClickControl(control);
    else TapKey(VK_RETURN);
    Settle();
}

void Walker::AnswerFileDialog(HWND dialog, Rng& rng) {
    const bool saving = IsSaveDialog(dialog);
    const std::string extension = FileDialogExtension(dialog);
    Front(dialog);
    // 15 in 100 times the dialog is cancelled with Escape, whether saving or opening.
    if (rng.Chance(15)) {
        Begin(BoxPolicy::MayAsk, std::string(saving ? "save" : "open") + " dialog: Cancel");
        TapKey(VK_ESCAPE);
        Settle();
        return;
    }
    // Saving: a new file, or over one there, which may be the file of a
    // document in another window. Opening: a file there of the dialog's
    // type, or one that is missing.
    std::string path;
    if (saving) {
        // Saving: a roll under 12 tries a file of another window, under 30 an existing scratch
        // file (also when the first gave nothing), otherwise a new scratch file. Opening: 85 in
        // 100 times an existing file, else a missing one.
        const int choice = rng.Below(100);
        if (choice < 12) path = ScratchFileOfAnotherWindow(extension, rng);
        if (path.empty() && choice < 30) path = ScratchFileToOpen(extension, rng);
    } else if (rng.Chance(85)) {
        path = ScratchFileToOpen(extension, rng);
    }
    if (path.empty()) path = saving ? NewScratchFile("s", extension) : scratch_ + "\\" + tag_ + "-missing" + extension;
    const bool replacing = saving && FileExists(path);
    Begin(BoxPolicy::MayAsk, std::string(saving ? "save" : "open") + " dialog: " + path +
                                 (replacing ? " (it exists: the dialog must ask)" : ""));
    // The replace question is expected only when the path was typed in and the file already
    // existed before the save.
    if (TypePathIntoFileDialog(dialog, path) && replacing) ExpectReplaceQuestion(dialog, path);
}

bool Walker::NewWindowThenCloseOne(const std::string& name, int closed) {
    const auto windowOf = [&](int number) -> HWND {
        // After New Window the document's windows are titled with the name, a colon and a number,
        // such as "run.abc:1" and "run.abc:2".
        const std::string title = name + ":" + std::to_string(number);
        for (HWND window : DocumentWindowsOf(process_->Frame()))
            if (WindowTextOf(window) == title) return window;
        return nullptr;
    };
    if (!Menu("wn") || !process_->WaitFor([&] { return windowOf(2) != nullptr; }, 10000)) return false;
    HWND closing = windowOf(closed);
    if (closing == nullptr) return false;
    // The Window menu lists the first nine windows by their digits.
    const int number = WindowMenuNumberOf(closing);
    // Only windows the Window menu lists by a digit 1 to 9 can be activated through it; any other
    // number ends with false.
    if (number < 1 || number > 9) return false;
    if (!Menu("w" + std::to_string(number)) ||
        !process_->WaitFor([&] { return LookAtMainWindow(*process_).activeChild == closing; }, 10000))
        return false;
    Front(process_->Frame());
    // Ctrl+F4 closes the active child, which the wait above made the chosen window; true only when
    // its handle no longer names a window within 10 s.
    TapChord({VK_CONTROL}, VK_F4);
    return process_->WaitFor([&] { return !IsWindow(closing); }, 10000);
}

void Walker::AnswerPrintDialog(HWND dialog, Rng& rng) {
    const std::string caption = WindowTextOf(dialog);
    Front(dialog);
    if (caption == "Print Setup") {
        // Four equally likely choices; a nonzero radio is the control ID clicked before the dialog
        // is confirmed, and 0 clicks none.
        static const struct { const char* what; int radio; } kChoices[] = {
            {"OK", 0}, {"Cancel", 0}, {"Landscape, OK", 0x421}, {"Portrait, OK", 0x420}};
        const auto& choice = kChoices[rng.Below(4)];
        Begin(BoxPolicy::MayAsk, "Print Setup: " + std::string(choice.what));
        if (choice.radio != 0) {
            if (HWND radio = GetDlgItem(dialog, choice.radio)) ClickControl(radio);
        }
        TapKey(std::string(choice.what) == "Cancel" ? VK_ESCAPE : VK_RETURN);
        Settle();
        return;
    }
    // The print dialog is confirmed only when printing is allowed, and then 70 in 100 times;
    // otherwise Escape cancels it.
    const bool print = PrintingAllowed() && rng.Chance(70);
    Begin(BoxPolicy::MayAsk, std::string("Print: ") + (print ? "OK, on the PDF printer" : "Cancel"));
    TapKey(print ? VK_RETURN : VK_ESCAPE);
    Settle();
}

void Walker::UseFieldEditor(HWND editor, Rng& rng) {
    HWND edit = EditorEditBox(editor);
    HWND choices = EditorChoiceButton(editor);
    // One roll in 0 to 99 picks the action, falling through when a control is missing: under 60
    // types into an editable box, under 85 opens an enabled choice button, under 92 OK, else
    // Escape. A roll of 10 with a read-only box and no choice button gives OK.
    const int kind = rng.Below(100);
    Front(editor);
    if (kind < 60 && edit != nullptr && !(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY)) {
        const std::string value = TypedValue(rng, WindowTextOf(edit));
        Begin(BoxPolicy::MayAsk, "field editor: type \"" + value + "\" and Enter");
        process_->WaitFor([&] { return process_->FocusedWindow() == edit; }, 2000);
        TypeInto(edit, value);
        TapKey(VK_RETURN);
    } else if (kind < 85 && choices != nullptr && IsWindowEnabled(choices)) {
        Begin(BoxPolicy::MayAsk, "field editor: its choice menu");
        ClickControl(choices);
        ChooseFromPopupMenu(rng);
    } else if (kind < 92) {
        Begin(BoxPolicy::MayAsk, "field editor: OK");
        if (HWND ok = GetDlgItem(editor, kEditorOkButton)) ClickControl(ok);
    } else {
        Begin(BoxPolicy::MayAsk, "field editor: Escape");
        TapKey(VK_ESCAPE);
    }
    Settle();
}

void Walker::UseDialogControl(HWND dialog, Rng& rng) {
    const DialogScene scene = LookAtDialog(dialog);
    const std::string caption = WindowTextOf(dialog);
    enum { kEdit, kButton, kCheck, kCombo, kTab, kList, kOther, kClose, kEscape, kEnter, kKinds };
    int weights[kKinds] = {};
    // Escape and Enter always weigh 2 each, so the weights never all come to zero; any other kind
    // is chosen only when its list of controls is not empty, which pick relies on.
    weights[kEdit] = scene.edits.empty() ? 0 : 30;
    weights[kButton] = scene.buttons.empty() ? 0 : 22;
    weights[kCheck] = scene.checks.empty() ? 0 : 10;
    weights[kCombo] = scene.combos.empty() ? 0 : 10;
    weights[kTab] = scene.tabs.empty() ? 0 : 10;
    weights[kList] = scene.lists.empty() ? 0 : 4;
    weights[kOther] = scene.others.empty() ? 0 : 4;
    weights[kClose] = scene.closers.empty() ? 0 : 6;
    weights[kEscape] = 2;
    weights[kEnter] = 2;
    const auto pick = [&](const std::vector<HWND>& from) { return from[rng.Below(static_cast<int>(from.size()))]; };
    const auto named = [&](HWND control) {
        return "\"" + caption + "\": " + ClassNameOf(control) + " " + std::to_string(GetDlgCtrlID(control)) +
               " \"" + WindowTextOf(control) + "\"";
    };
    Front(dialog);
    const int kind = rng.Weighted(weights, kKinds);
    if (kind == kEdit) {
        HWND edit = pick(scene.edits);
        const std::string value = TypedValue(rng, WindowTextOf(edit));
        // 70 in 100 typed values are followed by Tab, which moves the focus on and may make the
        // dialog read the value.
        const bool tab = rng.Chance(70);
        Begin(BoxPolicy::MayAsk, named(edit) + ": type \"" + value + "\"" + (tab ? ", Tab" : ""));
        ClickControl(edit);
        process_->WaitFor([&] { return process_->FocusedWindow() == edit; }, 2000);
        TypeInto(edit, value);
        if (tab) TapKey(VK_TAB);
    } else if (kind == kCombo) {
        HWND combo = pick(scene.combos);
        const int downs = rng.Below(8);
        Begin(BoxPolicy::MayAsk, named(combo) + ": opened, " + std::to_string(downs) + " down, Enter");
        ClickControl(combo);
        // The combo is opened by a click, moved down 0 to 7 entries, and the entry is taken with
        // Enter.
        for (int i = 0; i < downs; ++i) TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    } else if (kind == kTab) {
        HWND tabs = pick(scene.tabs);
        RECT at;
        GetWindowRect(tabs, &at);
        // Tab headers are clicked 10 pixels below the control's top, at least 8 pixels in from the
        // left, across at most 480 pixels.
        const int x = at.left + 8 + rng.Below(std::max(1, std::min<int>(at.right - at.left - 16, 480)));
        Begin(BoxPolicy::MayAsk, named(tabs) + ": a click on its tabs at x " + std::to_string(x));
        ClickScreen({x, at.top + 10});
    } else if (kind == kList) {
        HWND list = pick(scene.lists);
        RECT at;
        GetWindowRect(list, &at);
        const POINT point = {at.left + 4 + rng.Below(std::max(1, static_cast<int>(at.right - at.left - 8))),
                             at.top + 4 + rng.Below(std::max(1, static_cast<int>(at.bottom - at.top - 8)))};
        Begin(BoxPolicy::MayAsk, named(list) + ": a click at " + std::to_string(point.x) + "," + std::to_string(point.y));
        ClickScreen(point);
    } else if (kind == kEscape || kind == kEnter) {
        Begin(BoxPolicy::MayAsk, "\"" + caption + "\": " + (kind == kEscape ? "Escape" : "Enter"));
        TapKey(kind == kEscape ? VK_ESCAPE : VK_RETURN);
    } else {
        // The last branch serves buttons, checks, other controls and closers alike, each clicked
        // in its middle.
        HWND control = pick(kind == kButton  ? scene.buttons
                            : kind == kCheck ? scene.checks
                            : kind == kOther ? scene.others
                                             : scene.closers);
        Begin(BoxPolicy::MayAsk, named(control) + ": a click");
        ClickControl(control);
    }
    Settle();
}

void Walker::CloseDialog(HWND dialog) {
    Begin(BoxPolicy::MayAsk, "close the dialog \"" + WindowTextOf(dialog) + "\" after " +
                                 std::to_string(kActionsPerDialog) + " actions in it");
    actionsInDialog_ = 0;
    // A dialog counts as gone when its handle is no longer a window or it is hidden.
    const auto gone = [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); };
    Front(dialog);
    TapKey(VK_ESCAPE);
    // Escape closes most dialogs within 3 s; only one still showing goes on to the clicking loop.
    if (process_->WaitFor(gone, 3000)) return;
    // A sweep keeps its dialog until it has stopped: its closing buttons are
    // clicked, the first shown and enabled each time, until it goes. Each
    // click must close the dialog, bring a box or change those buttons
    // (Stop stops the sweep).
    const DWORD start = GetTickCount();
    // The loop ends when the dialog goes, 180 s pass or the program stops running.
    while (!gone() && GetTickCount() - start < kDialogCloseLimitMs && process_->Running()) {
        if (!Check()) return;
        const auto boxInFront = [&] {
            HWND active = ActiveDialogOf(*process_);
            return active != dialog && active != nullptr;
        };
        if (boxInFront()) {
            // A box the closing brought: answered as a person would.
            Rng rng(actionSeed_);
            ActInDialog(ActiveDialogOf(*process_), rng);
            continue;
        }
        // The buttons' state before the click is what the click must change, unless it closes the
        // dialog or brings a box.
        const std::vector<std::string> before = ClosingButtonsShown(dialog);
        const auto changed = [&] { return gone() || boxInFront() || ClosingButtonsShown(dialog) != before; };
        HWND button = ClosingButtonOf(dialog);
        POINT at = button != nullptr ? MiddleOf(button) : POINT{};
        Front(dialog);
        // WaitUntilClickable gives an empty string once the button can take a click; any other
        // text is the reason, noted before waiting up to 5 s for a change and trying again.
        const std::string why = button != nullptr ? process_->WaitUntilClickable(button, at, 2000) : "none shows";
        if (!why.empty()) {
            log_.Note("no closing button to click: " + why);
            process_->WaitFor(changed, 5000);
            continue;
        }
        ProgramProcess::PushOutcome outcome = ProgramProcess::PushOutcome::Unseen;
        const std::string failed = SendUntilActed(
            {RetryKind::PushButtonClick,
             "a click on \"" + WindowTextOf(button) + "\" of the dialog \"" + WindowTextOf(dialog) + "\"",
             [&]() -> std::string {
                 outcome = process_->ClickPushButton(button, at);
                 return outcome == ProgramProcess::PushOutcome::NotSent ? "the pointer did not get to it" : "";
             },
             [&] { return process_->WaitForInputToAct(changed, 5000); },
             [&] {
                 // The failure text is set only when the push was not seen at all; a push the
                 // program saw yields no text of its own.
                 return outcome == ProgramProcess::PushOutcome::Unseen
                            ? std::string("the button was not seen pushed, and the dialog stayed as it was")
                            : std::string();
             }});
        if (!failed.empty()) {
            // A click that never acted counts as a stuck dialog and ends the closing at once.
            Count(kStuckDialog, failed);
            return;
        }
    }
    // Only a dialog still showing while the program runs is counted; one whose program ended is
    // not.
    if (!gone() && process_->Running()) Count(kStuckDialog, "the dialog \"" + WindowTextOf(dialog) + "\" did not close");
}

}  // namespace testing_harness
