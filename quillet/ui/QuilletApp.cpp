/*
 * Starts the drag-race program and opens a sweep's best result as a new document. InitInstance
 * installs the process-wide pieces, then hands the document template and the main frame to the
 * shared start-up. OpenBestResult fills the document that the shared code has just made.
 */
#include "quillet/ui/QuilletApp.h"

#include "common/Assertion.h"
#include "common/UtilPaths.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletChartCatalogue.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/services/ErrCode.h"
#include "quillet/services/QuilletProfile.h"
#include "quillet/ui/AppColors.h"
#include "quillet/ui/ChildFrame.h"
#include "quillet/ui/MainFrame.h"
#include "quillet/ui/ProgramDocHost.h"
#include "quillet/ui/QuilletSpecsFormView.h"

namespace quillet {

namespace {

const char kAssertModule[] = "QuilletApp.cpp";

// The drag-race program's error messages, as the shared application shows them.
void ShowError(unsigned short code) { ErrCodeShowError(code); }

// Resource ids and callbacks that the shared application reads for the splash, the about box, the
// low-colour notice, the manual, the colours and the field editor, in ProgramAppValues's member
// order.
const ProgramAppValues kAppValues = {
    IDB_SPLASH,
    IDR_MAINFRAME,
    {IDD_ABOUT, IDC_ABOUT_VERSION, IDC_ABOUT_DATE, IDC_ABOUT_CONTRIBUTORS, IDC_ABOUT_COPYRIGHT,
     IDC_ABOUT_DISCLAIMER, IDC_ABOUT_COPY_WARNING},
    {IDD_LOW_COLOR_NOTICE, IDC_DONT_SHOW_AGAIN, IDC_NOTICE_ICON},
    "Quillet-UsersManual.pdf",
    ShowError,
    kErrManual,
    kErrProductInfo,
    AppColorsGetColor,
    IDW_HOVER,
    {IDD_FIELD_EDITOR, IDD_NOTES_EDITOR, IDC_EDITOR_EDIT, IDC_NOTES_EDIT, IDC_EDITOR_CHOICES, IDC_EDITOR_OK,
     IDB_EDITOR_OK, IDB_EDITOR_CANCEL, IDM_NO_CHOICES},
};

// How the shared code finds and checks the document it has just created, and the error code to use
// when that fails.
const NewDocumentCatch<CQuilletDoc> kBestResultDocuments = {
    QuilletDocGetLastCreated,
    QuilletDocClearLastCreated,
    QuilletDocIsValid,
    kErrBestResultDocument,
};

}  // namespace

BEGIN_MESSAGE_MAP(CQuilletApp, CBestResultsApp<CIterator>)
    ON_COMMAND(kCmdIteratorNoOp, OnNothing)
END_MESSAGE_MAP()

CQuilletApp::CQuilletApp() : CBestResultsApp(kAppValues) {}

BOOL CQuilletApp::InitInstance() {
    // What the program holds process-wide is installed here, once, before any
    // document is made: the program profile (name, units, the file codes of
    // the shared field code), the chart catalogue and the document host.
    QuilletInstallProgramProfile();
    QuilletInstallChartCatalogue();
    QuilletSetDocHost(&ProgramDocHost());
    // The template ties vehicle documents to the split child frame and the specs form;
    // StartProgram receives both new objects.
    return StartProgram(new CMultiDocTemplate(IDR_QUILLET_DOC, RUNTIME_CLASS(CQuilletDoc), RUNTIME_CLASS(CChildFrame),
                                              RUNTIME_CLASS(CQuilletSpecsFormView)),
                        new CMainFrame);
}

void CQuilletApp::OpenBestResult(CIterator& sweep, int slot) {
    CQuilletDoc* made = NewBestResultDocument(kBestResultDocuments);
    // Nothing is opened when no document was made.
    if (made == nullptr) return;
    const CQuilletDoc* result = sweep.GetResultDoc(slot);
    APP_ASSERT(result != nullptr);
    // The new document gets the result's vehicle and is marked modified, so closing it asks to
    // save. Its barometer is derived from its elevation before the views are drawn.
    result->CopyVehicleTo(made);
    made->SetTitle(UtilBestResultTitle(slot, result->GetTitle()));
    made->SetModifiedFlag(TRUE);
    made->UpdateBarometerFromElevation();
    made->UpdateAllViews(nullptr, 0, nullptr);
}

// dynamic_cast gives null when the application object is another class.
CQuilletApp* QuilletApp() { return dynamic_cast<CQuilletApp*>(AfxGetApp()); }

}  // namespace quillet
