// The windows of a shipped program's document as a person opens and closes
// them (a second window on the document, either window closed, a print
// preview, the time slip, a sweep dialog, a graph's property sheet), and the
// commands that reach the document through its views in each of them
// (print, preview, save and reopen, graph properties and Reset All, run,
// export). Both programs run the same table of cases with their own menus,
// pages and graphs.
#pragma once

#include <string>
#include <vector>

#include "DriveLink.h"
#include "ShippedProgramTest.h"

namespace testing_harness {

// What the cases need to know of a program.
struct LifecycleProgram {
    const char* name;                     // its executable's name, "Torvane"
    const char* sample;                   // a document of the test data, opened first
    int printedPages;                     // the pages of its printout
    int tablePage;                        // the printout's results table (1 the first page)
    std::vector<std::string> tableHeads;  // texts of that page
    int graphPlaces;                      // the graphs whose settings its file keeps
    int shownGraphPlace;                  // the place of the first graph a window shows
    const char* exportMenu;               // the letters of File > Export's older program file
    const char* exportCaption;            // the caption of its file dialog
    const char* exportName;               // a name for that file
    const char* exportStart;              // the first bytes of that file
    const char* quickPreset;              // a preset button of the Quick Iterator
    QuickIteratorControls quickControls;
    const char*
        timeSlipCaption;  // the time slip's caption with the sample, null without a time slip
};

// How the windows of the opened document stand when the commands are given.
enum class WindowSituation {
    kSecondWindow,   // Window > New Window; the commands in the new window
    kFirstClosed,    // a new window, then the first one closed
    kSecondClosed,   // a new window closed again
    kPreviewShown,   // the first window in print preview, the commands in the second
    kTimeSlip,       // the time slip open, a new window, the first closed
    kAfterSweep,     // a sweep run in a second window and closed
    kPropertySheet,  // a second window's graph edited in its sheet, the first window closed
};
std::string WindowSituationName(const ::testing::TestParamInfo<WindowSituation>& info);

// How a case names the file an open document holds.
enum class HeldFileName {
    kAsOpened,     // the path the document was opened with
    kSecondDrive,  // through a second drive letter that leads to its folder
};

class WindowLifecycleTest : public ShippedProgramTest {
protected:
    explicit WindowLifecycleTest(const LifecycleProgram& program);

    // The program ends first, then the second drive letter goes.
    void TearDown() override;

    const LifecycleProgram& Subject() const { return subject_; }

    // ---- The windows of the document -----------------------------------
    // Window > New Window: a second window on the active document comes to
    // the front.
    void NewWindow();
    // The document window titled "...:n" (n of the active document's), or null.
    HWND DocumentWindow(int n) const;
    // Window > its number in the list: the document's window ":n" comes to
    // the front.
    void ActivateWindow(int n);
    // Ctrl+F4: the window in front closes.
    void CloseActiveWindow();
    // The document windows open now, and how many of them show a file of
    // this name.
    std::vector<HWND> DocumentWindows() const;
    int WindowCount() const;
    int DocumentWindows(const std::string& name) const;

    // ---- What the windows are called ----------------------------------------
    // After `step`, every document window's name reads right in the main
    // title, on its workbook tab and in the Window menu (WindowNameFaults).
    void ExpectWindowNamesShown(const std::string& step);
    // After `step`, the document's window ":n" is the one in front, and the
    // screen shows it so: the main title, the raised tab and the Window
    // menu's check name it (FrontWindowFaults).
    void ExpectWindowInFront(int n, const std::string& step);

    // ---- Graphs ------------------------------------------------------------
    // The graphs the window in front shows, top to bottom.
    std::vector<HWND> ShownGraphs() const;
    // Item `index` (0 the first) of the "Y1  Data" list of the graph's
    // context menu.
    void ChooseGraphY1(HWND graph, int index);
    // "Reset All" in the sheet, then OK: the sheet closes.
    void ResetAllAndOk(HWND sheet);
    // The graph settings blocks a saved document ends with, one per place.
    std::vector<std::string> ChartBlocks(const std::string& fileText) const;
    // The Y1 data line ("row preset") of a chart block.
    static std::string Y1Line(const std::string& block);

    // The time slip, shown with the caption it has for the sample, or null.
    HWND TimeSlip() const;

    // ---- Print preview ----------------------------------------------------
    // File > Print Preview: the preview's "Next Page" button once the
    // preview shows in the window in front (null, and a failure, when no
    // preview came).
    HWND StartPreview();
    // In the preview shown: "Next Page" to the last page, each page drawn
    // without a box, then "Close". The pages seen.
    int PageThroughPreviewAndClose(HWND nextPage);
    // The sample opened, Window > New Window, then File > Print Preview in
    // the new window ":2": the preview shows in it, and ":2" stays the
    // window in front while ":1" keeps what it showed; after Close, ":2"
    // is in front again and ":1" still keeps what it showed.
    void PreviewStaysInTheWindowItWasAskedFrom();

    // ---- The table of cases ----------------------------------------------
    // Sets the windows up as `situation` has them, with the program's sample
    // opened; the window in front then takes the commands.
    void EnterSituation(WindowSituation situation);
    // Every command but printing, in turn, through the window in front:
    // graph Reset All, a graph edit, run, export, save (the file keeps the
    // graphs of the window whose views the document stores), preview, and
    // the saved file reopened and saved again with the same graphs.
    void GiveEveryCommand();
    // File > Print: every page, the results table on its page.
    void PrintEveryPage();

    // ---- Saved work kept -------------------------------------------------
    // File > Save As of the opened sample onto another file that exists:
    // the dialog asks whether to replace it; "No" leaves the dialog open
    // and the file as it was, "Yes" replaces it.
    void SaveAsOntoAnExistingFile();
    // A new document saved onto the file the opened sample holds, named
    // as `name` says, by Save As and by its first Save: each is refused
    // with a box that names the file; nothing is written and the new
    // document keeps its name.
    void SaveOntoTheFileAnotherDocumentHolds(HeldFileName name = HeldFileName::kAsOpened);
    // File > Open of the file the opened sample holds while a new document
    // is in front, by the path it was opened with and through a second
    // drive letter: each brings the sample's window to the front and opens
    // no second document of it.
    void OpenTheFileAnotherDocumentHolds();
    // ---- No export over an open document -----------------------------------
    // The sample opened under a name its export keeps ("own" and its
    // extension), run, in English units: File > Export's older program file
    // proposes that name in the document's folder; Save, and Yes to the
    // dialog's question, are refused with a box that says it is this
    // document's file. The file keeps its bytes, the window its name.
    void ExportOntoTheDocumentsOwnFileIsRefused();
    // Two copies of the sample open; the export of the second onto the
    // first's file, named through a second drive letter, is refused with a
    // box that says another window holds it; the file keeps its bytes.
    void ExportOntoTheFileAnotherWindowHoldsIsRefused();
    // The export onto a file that exists and no document holds asks before
    // replacing it, and on Yes writes the record over it.
    void ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt();

    // The first window's graphs, one of them edited; Window > New Window:
    // the new window's graphs show the same.
    void NewWindowShowsTheSameGraphs();
    // The sample run and printed; a new window, then the first one closed:
    // the printout is the same, and File > Save keeps the graphs the file
    // held.
    void PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses();

private:
    // `path`, a file of the scratch folder, as `name` says: through the
    // second drive letter, which is made to lead to the scratch folder, as
    // a mapped drive does, on first use. Empty, and a failure, when that
    // drive cannot be made.
    std::string NameOf(const std::string& path, HeldFileName name);
    // The file dialog `dialog`, given the file of `name`, which exists, asks
    // whether to replace it; the question, or an empty box (and a failure)
    // when the dialog closed without asking.
    ShownBox ReplaceQuestion(HWND dialog, const std::string& name);
    // File > Open of a copy of the sample named `name` in the scratch
    // folder; the copy's Windows path.
    std::string OpenSampleAs(const std::string& name);
    // The sample's extension, ".tvn".
    std::string SampleExtension() const;
    // Runs the document in front and shows it in English units, as the
    // older programs' export asks.
    void RunInEnglishUnits();
    // File > Export's older program file, its dialog answered with `typed`
    // (empty: the name it proposes, which must be `proposed`, with Save); the
    // file exists, so the dialog asks whether to replace it, answered Yes.
    void ExportOntoAnExistingFile(const std::string& typed, const std::string& proposed = "");
    // The box refusing to write the file `name` because `reason`; checked
    // and closed with OK. A failure when none comes.
    void ExpectRefusal(const std::string& name, const std::string& reason);
    // The pixels of the graphs the window in front shows, once still, with
    // their places on the screen.
    std::pair<Pixels, std::vector<RECT>> ShownGraphPixels() const;

    // After the situation: whether the window in front holds the document's
    // graph places (its graphs are the ones the file keeps).
    bool frontWindowStored_ = true;
    HWND commandWindow_ = nullptr;
    std::string path_;
    std::string openedFile_;
    // The situation's check after the commands (the preview still pages,
    // the time slip still shows).
    WindowSituation situation_ = WindowSituation::kSecondWindow;
    DriveLink secondDrive_;
    const LifecycleProgram& subject_;
};

}  // namespace testing_harness
