/*
 * The application object both programs share, configured through `ProgramAppValues`.
 * `StartProgram` runs a fixed order: folder check, splash, registry and document template, main
 * frame, the field-editor globals that every later form relies on, command-line processing with no
 * file opened, splash timing and maximising, display preferences, the first new document, and the
 * display-focus step. The display preferences are read from the registry at start-up and written
 * back in `ExitInstance`. Commands open the user manual through the shell and start the
 * product-info program as a separate process.
 */
#include "common/ui/SimulatorApp.h"

#include <shellapi.h>

#include "common/Assertion.h"
#include "common/MessageTable.h"
#include "common/ProgramFolder.h"
#include "common/ui/ColorSchemes.h"
#include "common/ui/ProgramStart.h"
#include "common/ui/SimulatorMainFrame.h"
#include "toolkit/Workbook.h"

namespace {

const char kAssertModule[] = "App";

// Registry section and value names of the display preferences, under the registry key set in
// `StartProgram`.
const char kPreferences[] = "Preferences";
const char kSuppressLowColor[] = "SuppressLowClrInfoMsg";
const char kHighColorMode[] = "HighColorModeLastUsed";
const char kColorScheme[] = "ColorSchemeNumLastUsed";

// Both are appended to the program folder returned by `ProgramFolderGet`.
const char kManualFolder[] = "\\Manuals & Videos";
const char kCannotStart[] = "The program cannot start: its main window could not be created.";
const char kProductInfoProgram[] = "\\Product Info\\HalvernProducts.exe";

// A registry value of 0 or 1; anything else gives the default.
int ZeroOrOne(UINT value, int fallback) { return value <= 1 ? static_cast<int>(value) : fallback; }

}  // namespace

BEGIN_MESSAGE_MAP(CSimulatorApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(kCmdHelpUserManual, OnHelpUserManual)
    ON_COMMAND(kCmdProductInfo, OnProductInfo)
    ON_COMMAND(kCmdTimerUnused, OnNothing)
    ON_COMMAND(kCmdCreateBestResultDocs, OnCreateBestResultDocs)
END_MESSAGE_MAP()

CSimulatorApp::CSimulatorApp(const ProgramAppValues& values) : values_(values) {}

// Takes ownership of both objects: they are deleted on the early failures, and `AddDocTemplate`
// keeps the template afterwards.
BOOL CSimulatorApp::StartProgram(CDocTemplate* documentTemplate, SECWorkbook* mainFrame) {
    // The program folder; a folder too long to hold is refused.
    if (!ProgramFolderRecord()) {
        ShowSystemErrorMessage(ERROR_FILENAME_EXCED_RANGE);
        delete documentTemplate;
        delete mainFrame;
        return FALSE;
    }
    CSplashHold splash(values_.splashBitmap, kSplashDisplayMs);

    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Halvern");
    // Keeps a recent-file list of four entries.
    LoadStdProfileSettings(4);

    AddDocTemplate(documentTemplate);

    if (!mainFrame->LoadFrame(values_.mainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // `m_pMainWnd` is not yet set, so nothing else would free the frame.
        delete mainFrame;  // a failed LoadFrame leaves its object to us
        splash.Close();
        AfxMessageBox(kCannotStart, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    m_pMainWnd = mainFrame;
    // Kept for `MaximizeInWorkbookMode`, which asserts it.
    frame_ = mainFrame;
    // The documents' forms to come find their field editors set up.
    SetFieldColorLookup(values_.fieldColors);
    SetFieldHoverSound(values_.fieldHoverSound);
    SetFieldEditorResources(values_.fieldEditor);

    // A file named on the command line is not opened.
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // Ignores any file named on the command line and creates no document here; the first document
    // comes from `OnFileNew` further down.
    commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(commandLine)) return FALSE;

    // Holds the splash for at least `kMinimumSplashMs` from when it was made, counting start-up
    // time already spent.
    splash.WaitAtLeast(kMinimumSplashMs);
    MaximizeActiveMdiChild(*mainFrame);
    mainFrame->SetWorkbookMode(TRUE);
    splash.Close();

    // Runs after the splash is closed, so the low-colour notice is not shown beside it.
    ApplyDisplayPreferences();

    OnFileNew();

    mainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    mainFrame->UpdateWindow();
    // Called only after the maximised frame is shown and painted, before the first key is read.
    TakeDisplayFocusBeforeInput();
    return TRUE;
}

void CSimulatorApp::ApplyDisplayPreferences() {
    ReadPreferences();
    // The stored scheme applies unless the display has few colours, in which case scheme 0
    // replaces it.
    AppColorsSetScheme(preferences_.colorSchemeLastUsed);
    if (!AppColorsIsLowColorDisplay()) return;
    AppColorsSetScheme(0);
    // The notice is skipped only when it was suppressed and the last run was also on a low-colour
    // display: suppress 1 with high colour 1 clears the suppression and shows it again.
    if (preferences_.suppressLowColorNotice == 0 || preferences_.highColorModeLastUsed != 0) {
        preferences_.suppressLowColorNotice = 0;
        CLowColorDlg notice(values_.lowColorNotice);
        notice.DoModal();
        if (notice.GetDontShowAgain()) preferences_.suppressLowColorNotice = 1;
    }
}

int CSimulatorApp::ExitInstance() {
    // The scheme in use at exit, including a forced 0 on a low-colour display, is what the next
    // start reads.
    preferences_.colorSchemeLastUsed = AppColorsGetScheme();
    WritePreferences();
    return CWinApp::ExitInstance();
}

void CSimulatorApp::ReadPreferences() {
    // Any stored value other than 0 or 1, such as 7, reads as 0.
    preferences_.suppressLowColorNotice = ZeroOrOne(GetProfileInt(kPreferences, kSuppressLowColor, 0), 0);
    preferences_.highColorModeLastUsed = ZeroOrOne(GetProfileInt(kPreferences, kHighColorMode, 0), 0);
    // Read as signed: 0xFFFFFFFF is -1, which selects scheme 0 like any other
    // value outside 0..1.
    const int scheme = static_cast<int>(GetProfileInt(kPreferences, kColorScheme, 1));
    preferences_.colorSchemeLastUsed = (scheme == 0 || scheme == 1) ? scheme : 0;
}

void CSimulatorApp::WritePreferences() {
    // Records whether this run had a high-colour display, which decides whether the low-colour
    // notice returns next time.
    preferences_.highColorModeLastUsed = AppColorsIsLowColorDisplay() ? 0 : 1;
    WriteProfileInt(kPreferences, kSuppressLowColor, preferences_.suppressLowColorNotice);
    WriteProfileInt(kPreferences, kHighColorMode, preferences_.highColorModeLastUsed);
    WriteProfileInt(kPreferences, kColorScheme, preferences_.colorSchemeLastUsed);
}

void CSimulatorApp::GetProgramFolder(CString& folder) const { ProgramFolderGet(folder); }

void CSimulatorApp::MaximizeInWorkbookMode() {
    APP_ASSERT(frame_ != nullptr);
    // Outside workbook mode new and opened documents keep their window size.
    if (frame_->IsWorkbookMode()) MaximizeActiveMdiChild(*frame_);
}

void CSimulatorApp::OnFileNew() {
    CWinApp::OnFileNew();
    MaximizeInWorkbookMode();
}

void CSimulatorApp::OnFileOpen() {
    CWinApp::OnFileOpen();
    MaximizeInWorkbookMode();
}

void CSimulatorApp::OnAppAbout() {
    CAboutDlg about(values_.about);
    about.DoModal();
}

void CSimulatorApp::OnHelpUserManual() {
    CString folder;
    GetProgramFolder(folder);
    APP_ASSERT(!folder.IsEmpty());
    folder += kManualFolder;
    const HINSTANCE result = ::ShellExecuteA(nullptr, "Open", values_.manualFile, nullptr, folder, SW_SHOWNORMAL);
    // `ShellExecuteA` returns a value of 32 or less on failure.
    if (reinterpret_cast<INT_PTR>(result) <= 32) values_.showError(values_.manualError);
}

void CSimulatorApp::OnProductInfo() {
    CString program;
    GetProgramFolder(program);
    program += kProductInfoProgram;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // Starts the program by path alone, with no command line; the handles are closed at once
    // because its end is not awaited.
    if (!::CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        values_.showError(values_.productInfoError);
        return;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

void CSimulatorApp::OnNothing() {}

void CSimulatorApp::OnCreateBestResultDocs() { APP_ASSERT(false); }
