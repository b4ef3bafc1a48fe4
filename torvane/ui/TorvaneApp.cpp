/*
 * Sets up the engine program on the shared best-results application. kAppValues hands the shared
 * code the resource ids, the manual's file name, error display and colour lookup. InitInstance
 * installs the process-wide profile, chart catalogue and document host before starting with engine
 * documents shown in the form view. OpenBestResult turns one result slot of a sweep into a new
 * engine document.
 */
#include "torvane/ui/TorvaneApp.h"

#include "common/Assertion.h"
#include "common/UtilPaths.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneChartCatalogue.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/services/ErrCode.h"
#include "torvane/services/TorvaneProfile.h"
#include "torvane/ui/AppColors.h"
#include "torvane/ui/ChildFrame.h"
#include "torvane/ui/EngineFormView.h"
#include "torvane/ui/MainFrame.h"
#include "torvane/ui/ProgramDocHost.h"

namespace torvane {

namespace {

const char kAssertModule[] = "Torvane";

// The engine program's error messages, as the shared application shows them.
void ShowError(unsigned short code) { ErrCodeShowError(code); }

const ProgramAppValues kAppValues = {
    IDB_SPLASH,
    IDR_MAINFRAME,
    {IDD_ABOUT, IDC_ABOUT_VERSION, IDC_ABOUT_DATE, IDC_ABOUT_CONTRIBUTORS, IDC_ABOUT_COPYRIGHT,
     IDC_ABOUT_DISCLAIMER, IDC_ABOUT_COPY_WARNING},
    {IDD_LOW_COLOR_NOTICE, IDC_DONT_SHOW_AGAIN, IDC_NOTICE_ICON},
    "Torvane-UsersManual.pdf",
    ShowError,
    kErrManual,
    kErrProductInfo,
    AppColorsGetColor,
    IDW_HOVER,
    {IDD_FIELD_EDITOR, IDD_NOTES_EDITOR, IDC_EDITOR_EDIT, IDC_NOTES_EDIT, IDC_EDITOR_CHOICES, IDC_EDITOR_OK,
     IDB_EDITOR_OK, IDB_EDITOR_CANCEL, IDM_NO_CHOICES},
};

// The functions and error code through which NewBestResultDocument obtains the engine document it
// creates.
const NewDocumentCatch<CTorvaneDoc> kBestResultDocuments = {
    TorvaneDocGetLastCreated,
    TorvaneDocClearLastCreated,
    TorvaneDocIsValid,
    kErrBestResultDocument,
};

}  // namespace

BEGIN_MESSAGE_MAP(CTorvaneApp, CBestResultsApp<CIterator>)
    ON_COMMAND(kCmdQuickIteratorMain, OnNothing)
END_MESSAGE_MAP()

CTorvaneApp::CTorvaneApp() : CBestResultsApp(kAppValues) {}

BOOL CTorvaneApp::InitInstance() {
    // What the program holds process-wide is installed here, once, before any
    // document is made: the program profile (name, units, the file codes of
    // the shared field code), the chart catalogue and the document host.
    TorvaneInstallProgramProfile();
    TorvaneInstallChartCatalogue();
    TorvaneSetDocHost(&ProgramDocHost());
    // The template pairs engine documents with the child frame, with the engine form as each
    // document's first view.
    return StartProgram(new CMultiDocTemplate(IDR_TORVANE_DOC, RUNTIME_CLASS(CTorvaneDoc), RUNTIME_CLASS(CChildFrame),
                                              RUNTIME_CLASS(CEngineFormView)),
                        new CMainFrame);
}

void CTorvaneApp::OpenBestResult(CIterator& sweep, int slot) {
    CTorvaneDoc* made = NewBestResultDocument(kBestResultDocuments);
    // Returns without changes when no document could be made.
    if (made == nullptr) return;
    CTorvaneDoc* result = sweep.GetResultDoc(slot);
    APP_ASSERT(result != nullptr);
    // Cam limits are set on the new document before the engine is copied in. Seat-to-seat limits
    // are chosen only when the result's primary method is set to seat-to-seat; otherwise
    // Set050InchLimits is used.
    if (result->cam.primary.method.IsSet() && result->cam.primary.method.GetValue() == kSeatToSeat)
        made->cam.SetSeatToSeatLimits();
    else
        made->cam.Set050InchLimits();
    result->CopyEngineTo(made);
    made->SetTitle(UtilBestResultTitle(slot, result->GetTitle()));
    // The document is marked modified, so the framework asks to save it on close. Auto-calc flags
    // are cleared before derived values are recomputed, and then every view is refreshed.
    made->SetModifiedFlag(TRUE);
    made->ClearAutoCalcFlags();
    made->RecomputeDerived();
    made->UpdateAllViews(nullptr, 0, nullptr);
}

// dynamic_cast yields null when the running application is not a CTorvaneApp.
CTorvaneApp* TorvaneApp() { return dynamic_cast<CTorvaneApp*>(AfxGetApp()); }

}  // namespace torvane
