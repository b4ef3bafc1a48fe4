// The fixture of tests that use a shipped program as a person does: each
// test starts the program's executable afresh, with its registry settings
// forgotten, and drives it through menus, dialogs and clicks. A box or
// dialog that a step does not expect fails the test (an assertion box at
// once); each step's screen is saved beside the test program.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "PrintedOutput.h"
#include "ProgramProcess.h"

namespace testing_harness {

// A sweep dialog's controls that a sweep test reads.
struct SweepDialogControls {
    int total;         // "Total Simulations:"
    int completed;     // "Completed Sims:"
    int percent;       // the progress in per cent
    int baseline;      // "Baseline Value:"
    int firstSaveBox;  // the Run/Results page's first "Save" box
};

// The Quick Iterator's controls that a sweep test reads.
struct QuickIteratorControls {
    int run;       // "Run/Stop", which reads "Resume" once the sweep stopped
    int percent;   // the progress in per cent
    int increase;  // "Increase In:"
};

class ShippedProgramTest : public ::testing::Test {
protected:
    // `program` is the program's name: its executable is `program`.exe, its
    // main window's title starts with it, and its settings live under it.
    explicit ShippedProgramTest(const std::string& program);

    void SetUp() override;
    void TearDown() override;

    ProgramProcess& Program() { return program_; }
    const ProgramProcess& Program() const { return program_; }

    // Fails the test for every box or dialog the program shows now but the
    // dialogs in `open`, which the test is using (each unexpected one is
    // described, then closed), and saves the screen as step `name`.
    void Step(const std::string& name, std::initializer_list<HWND> open = {});
    // Waits for `done`, failing early when a message box appears instead;
    // false on either or after the timeout.
    template <class Condition>
    bool WaitUntil(Condition done, const std::string& what, DWORD timeoutMs = 30000) {
        const bool held =
            program_.WaitFor([&] { return done() || MessageBoxShown() != nullptr; }, timeoutMs) && done();
        if (!held) ADD_FAILURE() << "waited in vain for " << what << UnexpectedBoxes();
        return held;
    }

    // Chooses a menu item by its letters (see ProgramProcess::Menu, which
    // tells whether the program took the last letter); a menu that does not
    // open or close fails the test.
    void ChooseMenu(const std::string& letters, bool* closedByItsKey = nullptr);
    // Chooses item `index` of the pop-up with this letter by the arrow keys.
    void ChooseMenuItem(char letter, int index);

    // Clicks a control as a person does, once it can take the click (see
    // ProgramProcess::WhyClickWouldMiss; its window is brought to the front,
    // waiting up to 10 s). False, and a failure naming `what`, when it
    // cannot. What the click does, the caller waits for.
    bool ClickControl(HWND control, const std::string& what);
    // The same at a screen point of the control; the point keeps its place
    // on the control should the control move before it can take the click.
    bool ClickControlAt(HWND control, POINT at, const std::string& what);
    // A right click in the middle of a control, once it can take it, as a
    // person opens its context menu.
    bool RightClickControl(HWND control, const std::string& what);
    // The property sheet of a graph (its chart window), opened from the
    // graph's context menu by its "&Properties..."; null and a failure when
    // it did not open.
    HWND OpenGraphProperties(HWND chart);
    // Whether the print preview whose buttons `preview` holds shows page
    // `page`: it says "Page <page>" beside its buttons. The screen read is
    // left in `screen` when given.
    static bool PreviewShowsPage(HWND preview, int page, Pixels* screen = nullptr);
    // Clicks the preview's Next Page and waits until it shows `page`; a
    // click the button was not seen to take (the preview still shows the
    // page before after 30 s) is given once more, counted as a retry. False,
    // and a failure, when the page does not come, or did not come from a
    // click the button showed pushed and released. The screen read is left
    // in `screen` when given.
    bool TurnPreviewPage(HWND preview, HWND nextPage, int page, Pixels* screen = nullptr);
    // Gives `control` the keyboard focus with a click unless it (or its
    // child, the edit box of a combo box) has it; false, and a failure, when
    // the focus did not come.
    bool FocusControl(HWND control, const std::string& what);

    // Replaces the text of an edit box (or of the edit box of a combo box)
    // as a person does: the box focused, its old text selected from its end
    // to its start (checked), the new text typed, and the box read back
    // until it shows `shown` (the typed text unless a key filter changes
    // it). False, and a failure, when a step did not take.
    bool TypeOver(HWND box, const std::string& text);
    bool TypeOver(HWND box, const std::string& text, const std::string& shown);
    // Selects `item` in a combo box or list box with the keyboard, as a
    // person does: the control focused, then Up or Down to the item, each
    // key checked to have moved the selection. False, and a failure, when
    // the item could not be selected.
    bool ChooseListItem(HWND control, const std::string& item);
    // Clicks a check box or radio button and waits until it shows `checked`.
    bool SetCheck(HWND button, bool checked);
    // Shows page `index` of the property sheet inside `dialog` with the tab
    // strip as a person does: a click on its first tab, then the arrow keys
    // from the page in front; each step is checked by the strip's current
    // tab.
    bool ShowSheetPage(HWND dialog, int index);

    // Waits for the box or dialog with this caption and describes it.
    ShownBox ExpectBox(const std::string& caption, DWORD timeoutMs = 30000);
    // Clicks the box's button with this text and waits until the box is gone.
    void ClickButton(const ShownBox& box, const std::string& button);
    // Clicks the dialog's button with this text once it can take the click;
    // the dialog stays open or not.
    void ClickDialogButton(HWND dialog, const std::string& button);

    // The text a control of the active document's form shows, without the
    // blanks a value without a unit is padded with.
    std::string FormText(int id) const;
    // Clicks the active document's form button with this text and waits for
    // the dialog with this caption (null, and a failure, when none came).
    HWND OpenFromFormButton(const std::string& button, const std::string& caption);
    // Opens the field editor of the active document's form field `id` as a
    // person does: the pointer over the field gives it the focus (a click
    // on the focused field would open its editor at once), then Enter. The
    // editor, or null (and a failure).
    HWND OpenFieldEditor(int id);
    // The pointer moved over each of the active document's form fields
    // `ids` in turn, and over the first again, without a click: each takes
    // the focus as the pointer enters it (the form's own pointer handling),
    // and no box opens.
    void ExpectThePointerFocusesFields(std::initializer_list<int> ids);
    // Types `text` over the whole text of an open field editor (TypeOver on
    // its edit box, which has the focus once the editor is open).
    void TypeIntoFieldEditor(HWND editor, const std::string& text);

    // Answers the common file dialog with this caption ("Open", "Save As")
    // by typing `windowsPath` as its file name and pressing Enter.
    void AnswerFileDialog(const std::string& caption, const std::string& windowsPath);
    // Types `windowsPath` as the file name of the open file dialog `dialog`
    // and presses Enter; the dialog may stay (to ask, or to refuse).
    void EnterFileName(HWND dialog, const std::string& windowsPath);

    // In each colour scheme that an item of the View menu chooses (its index
    // in `schemeItems`: the items share their letters with others), every
    // control and panel of the active document's form lies whole inside its
    // pane, and the form shows the buttons `buttons`. Each item chooses
    // another scheme than the one shown before it (the programs start in
    // their own colours): the form's colours show that it took.
    void ExpectFormFitsItsPane(std::initializer_list<int> schemeItems, std::initializer_list<const char*> buttons);
    // Every text the active document's form shows is on `page` (white space
    // aside), as the printed form must hold every line of the form.
    void ExpectFormOnPage(const std::string& page);
    // Every one of `texts` is on `page`, white space aside; `what` names
    // what is missing otherwise.
    static void ExpectTextsOnPage(const std::string& page, const std::vector<std::string>& texts,
                                  const std::string& what);

    // Runs the active document through the menu `runMenu` with its right
    // pane's table in front, then brings its graph back: both show what
    // the run gave (many pixels change in the pane).
    void RunAndExpectGraphAndTable(const std::string& runMenu);
    // Runs the active document through the menu `runMenu` and waits until
    // its right pane shows the run (many pixels change in it). A menu that
    // a late focus event from the display closed chose nothing: as a person
    // who sees no run chooses Run again, so does this, at most three times,
    // each counted as a retry. False, and a failure, when the pane never
    // showed a run, or showed none after a Run the program took (its menu
    // closed by its key).
    bool RunUntilThePaneShowsIt(const std::string& runMenu);
    // The screen area of the active document's right pane above its tab
    // strip; false, and a failure, when it shows no such pane.
    bool RightPaneArea(RECT& pane) const;
    // The screen once `area` of it has not changed for a second (a window
    // just opened may still be painting), or as it is after 20 s.
    Pixels ScreenOnceStill(const RECT& area) const;
    // Whether `pane` now shows a run it did not show in `before`: a run
    // fills a graph or a table, which changes many of its pixels.
    bool PaneShowsRun(const Pixels& before, const RECT& pane) const;
    // The active document window (the MDI child in front), or null.
    HWND ActiveChild() const;
    // The tab strip of the active document's right pane, or null.
    HWND RightPaneTabStrip() const;
    // Brings to the front of that pane the leftmost tab that was not in
    // front (the second tab when the first was in front, else the first)
    // with ShowTab. False, and a failure, when it did not come.
    bool ShowOtherRightPaneTab();
    // The index of the tab in front of the tabbed pane whose strip is
    // `strip`: the tab whose window shows (the tab window gives the view it
    // makes for tab n the id 0xEB00 + n); -1 when none shows.
    static int FrontTabOf(HWND strip);
    // That tab's window (its view, or a splitter of views), or null.
    static HWND FrontTabWindow(HWND strip);
    // Brings tab `index` of the tabbed pane whose strip is `strip` to the
    // front as a person does: a click on the tab beside the one in front,
    // towards it, as often as it takes, each click on the tab where the
    // screen shows it (past the front tab's fill) and judged by the view in
    // front. A click that went while the pane's window was not in front and
    // active goes again, counted as a retry; one it took without bringing
    // the tab is a failure. False, and a failure naming `pane`, when the tab
    // did not come.
    bool ShowTab(HWND strip, int index, const std::string& pane);

    // File > Open of a fresh copy of a test data file, waiting for its name
    // in the title; the copy's Windows path.
    std::string OpenCopyOf(const std::string& relativePath);
    // File > Save As of the active document as `name` in the scratch
    // folder, waiting for the name in the title and the file to be written;
    // the file's Windows path.
    std::string SaveAs(const std::string& name);
    // File > Save As under a new name in the scratch folder, File > Close,
    // then File > Open of the saved file; the saved file's Windows path.
    std::string SaveAsCloseAndReopen(const std::string& extension);
    // File > Print Setup: `paper` picked in the dialog's paper list with
    // the keyboard, then OK. The program prints on it from then on.
    void ChoosePaper(const Paper& paper);
    // The text of each page of a printout, read two ways.
    struct PrintedPages {
        std::vector<std::string> drawn;    // in drawing order: a wrapped label reads whole
        std::vector<std::string> laidOut;  // as laid out: a table's row on a line
        std::string pdf;                   // the PDF kept beside the test program (a Unix path)
    };
    // File > Print, answered with the print dialog's OK; the text of each
    // page of the PDF the printer made (`pageCount` pages, empty ones for
    // those missing). The PDF is kept beside the test program with a picture
    // of each page, named after the test, the paper and `label`. Each page
    // has the header "Page <n> of <pageCount>", is of `paper`'s size and
    // keeps its ink inside the paper.
    PrintedPages PrintPages(int pageCount, const Paper& paper, const std::string& label = "");
    // A printed page without its header (the document's name and the page
    // number): the lines after the one that holds "Page ", each with its
    // words one blank apart.
    static std::string PageBody(const std::string& page);
    // File > Exit with nothing unsaved: the program ends at once, with 0.
    void ExitAtOnce();
    // Pixels that changed inside `area` between two pictures of the screen.
    static int ChangedPixels(const Pixels& before, const Pixels& after, const RECT& area);

    // Tools > Quick Iterator, then its preset button `preset`, which runs
    // both phases; waits for their end and saves the screen as step `step`.
    // The dialog (null, and a failure, when none opened) and its
    // "Increase In:" (empty when the sweep did not finish).
    std::pair<HWND, std::string> RunQuickIterator(const std::string& preset, const QuickIteratorControls& controls,
                                                  const std::string& step);

    // In an open sweep dialog: sweeps the first range page's values in a
    // single phase (`runs` runs), runs the sweep from the Run/Results page
    // (page `runPage`) to its end, marks the first kept result and saves it;
    // the result opens as "Best1-". Returns the baseline shown.
    std::string RunSingleSweepAndSaveFirst(HWND dialog, const SweepDialogControls& controls, const std::string& runs,
                                           int runPage);

    // The bytes of a file (a Windows path), empty when it cannot be read;
    // read without keeping the program from replacing the file meanwhile.
    static std::string FileText(const std::string& path);
    // The lines of a text (a file written in text mode ends each with CR LF).
    static std::vector<std::string> LinesOf(const std::string& text);

    // A copy of a test data file (a path from the test's working folder),
    // renamed to `<prefix><name>` in a fresh scratch folder; its Windows path.
    std::string CopyOfDataFile(const std::string& relativePath, const std::string& prefix);
    // A Windows path in the scratch folder for a file the program will write.
    std::string ScratchPath(const std::string& name);
    // A name unique to this test run, safe in file and print job names.
    const std::string& RunTag() const { return runTag_; }

    // The first visible dialog (a box) of the program, or null.
    HWND BoxShown() const;
    // The first message box the program shows, or null.
    HWND MessageBoxShown() const;
    // The boxes shown now, described for a failure message (empty if none).
    std::string UnexpectedBoxes() const;

private:
    // Waits until a click at `at` would reach `control` (see ClickControl).
    bool WaitUntilClickable(HWND control, POINT& at, const std::string& what);

    std::string program_name_;
    ProgramProcess program_;
    std::string runTag_;
    std::string scratch_;
    int steps_ = 0;
};

}  // namespace testing_harness
