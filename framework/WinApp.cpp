/*
 * Implements the application object: one CWinApp, registered at construction and reached through
 * AfxGetApp. Settings live in an INI file named after the profile name, or, after SetRegistryKey,
 * under HKEY_CURRENT_USER "Software", the registry key, the profile name and then the section;
 * every profile method chooses between the two by m_pszRegistryKey. The object owns the document
 * templates and the recent-file list, opens files through the template that matches best, and
 * supplies message boxes and wait cursors. AfxWinMain runs AfxWinInit, InitApplication and
 * InitInstance, then Run or, when InitInstance fails, ExitInstance.
 */
#include "WinApp.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "CmdUI.h"
#include "CommandLineInfo.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "View.h"
#include "WindowMessages.h"
#include "Wnd.h"

namespace {

// The one application object: set by the constructor and cleared by the destructor.
CWinApp* currentApp = nullptr;

// Section and entry names of the standard settings; CRecentFileList::EntryName numbers "File%d"
// from 1.
const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";

// An open registry key that closes itself.
class RegistryKey {
public:
    // Owns an open key and closes it on destruction. A null key means none, and copying is deleted
    // so a key is closed only once.
    explicit RegistryKey(HKEY key = nullptr) : key_(key) {}
    ~RegistryKey() {
        if (key_) ::RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_;
};

HKEY CreateSubKey(HKEY parent, LPCSTR name) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // RegCreateKeyEx opens the key or creates it, so even a read through GetSectionKey creates the
    // path of keys.
    if (::RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Brings a window of `document` to the front, unless one is there already.
void BringDocumentForward(CDocument* document, CWnd* mainWnd) {
    // Nothing happens when the main frame already shows this document.
    if (mainWnd != nullptr && mainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
        static_cast<CFrameWnd*>(mainWnd)->GetActiveDocument() == document)
        return;
    POSITION at = document->GetFirstViewPosition();
    CView* view = at != nullptr ? document->GetNextView(at) : nullptr;
    // Only the frame of the document's first view is activated; a document with no view, or a view
    // without a window, activates nothing.
    CFrameWnd* frame = view != nullptr && view->m_hWnd != nullptr ? view->GetParentFrame() : nullptr;
    if (frame != nullptr) frame->ActivateFrame();
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR appName) : m_hInstance(AfxGetInstanceHandle()) {
    // The constructor asserts that only one application object exists.
    ASSERT(currentApp == nullptr);
    currentApp = this;

    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString exe = path;
    // The module path is reduced to its name without folder and extension: "C:\app\Tool.exe" gives
    // "Tool". Requiring dot > 0 keeps a name that begins with its only dot.
    exe = exe.Mid(exe.ReverseFind('\\') + 1);
    int dot = exe.ReverseFind('.');
    if (dot > 0) exe = exe.Left(dot);
    exeName_ = exe;
    // m_pszExeName points into exeName_ and stays valid as long as this object.
    m_pszExeName = exeName_;
    SetAppName(appName);
}

CWinApp::~CWinApp() {
    SelectPrinter(nullptr, nullptr);
    delete m_pRecentFileList;
    // The templates are owned here and deleted with the application.
    for (POSITION at = templates_.GetHeadPosition(); at;)
        delete static_cast<CDocTemplate*>(templates_.GetNext(at));
    if (currentApp == this) currentApp = nullptr;
}

void CWinApp::SetAppName(LPCSTR appName) {
    if (appName) {
        appName_ = appName;
    } else {
        char title[256] = {};
        // Without a given name, the string resource AFX_IDS_APP_TITLE is used, and failing that
        // the executable name.
        if (::LoadStringA(AfxGetResourceHandle(), AFX_IDS_APP_TITLE, title, sizeof title) > 0) appName_ = title;
        else appName_ = exeName_;
    }
    m_pszAppName = appName_;
    // The profile name follows the application name, so the INI file or registry key is named
    // after it.
    m_pszProfileName = m_pszAppName;
}

BOOL CWinApp::InitApplication() { return TRUE; }

int CWinApp::ExitInstance() {
    // Settings are saved only when LoadStdProfileSettings made a recent-file list; without one,
    // the preview page count is not written either.
    if (m_pRecentFileList) SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG count) { return CWinThread::OnIdle(count); }

// Profile

void CWinApp::SetRegistryKey(LPCSTR key) {
    registryKey_ = key;
    m_pszRegistryKey = registryKey_;
    // Setting a registry key resets the profile name to the application name.
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT keyStringId) {
    CString key;
    VERIFY(key.LoadString(keyStringId));
    SetRegistryKey(key);
}

// The caller owns the returned key; the intermediate keys are closed on return. Null without a
// registry key or when any level fails.
HKEY CWinApp::GetAppRegistryKey() {
    if (!m_pszRegistryKey) return nullptr;
    RegistryKey software(CreateSubKey(HKEY_CURRENT_USER, "Software"));
    if (!software) return nullptr;
    RegistryKey company(CreateSubKey(software.get(), m_pszRegistryKey));
    if (!company) return nullptr;
    return CreateSubKey(company.get(), m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(LPCSTR section) {
    RegistryKey app(GetAppRegistryKey());
    if (!app) return nullptr;
    return CreateSubKey(app.get(), section);
}

CString CWinApp::ProfileFile() const {
    CString file = m_pszProfileName;
    return file + ".INI";
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
    if (!m_pszRegistryKey) return ::GetPrivateProfileIntA(section, entry, defaultValue, ProfileFile());
    RegistryKey key(GetSectionKey(section));
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    // The default is returned when the key or value is missing, or the value is not a 4-byte
    // REG_DWORD.
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value),
                                   &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    // The value comes back unsigned: -1 written by WriteProfileInt reads as 4294967295.
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
    if (!m_pszRegistryKey) {
        CString text;
        text.Format("%d", value);
        return ::WritePrivateProfileStringA(section, entry, text, ProfileFile());
    }
    RegistryKey key(GetSectionKey(section));
    DWORD stored = static_cast<DWORD>(value);
    return key && ::RegSetValueExA(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                                   sizeof stored) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
    // A null default is treated as an empty string.
    if (!defaultValue) defaultValue = "";
    if (!m_pszRegistryKey) {
        char text[4096] = {};
        ::GetPrivateProfileStringA(section, entry, defaultValue, text, sizeof text, ProfileFile());
        return text;
    }
    RegistryKey key(GetSectionKey(section));
    DWORD type = 0;
    DWORD size = 0;
    // The first query only asks for the value's size in bytes.
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return defaultValue;
    CString value;
    // One byte more than the value, so a value stored without a terminator can still be
    // terminated.
    LPSTR buffer = value.GetBuffer(static_cast<int>(size) + 1);
    DWORD read = size;
    if (::RegQueryValueExA(key.get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &read) != ERROR_SUCCESS)
        read = 0;
    // The terminator goes after the bytes read, clamped to the buffer; a failed second read sets
    // read to 0 and gives an empty string.
    buffer[read < size + 1 ? read : size] = '\0';
    value.ReleaseBuffer();
    return value;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    if (!m_pszRegistryKey) return ::WritePrivateProfileStringA(section, entry, value, ProfileFile());
    // A null entry deletes the whole section, as an INI write with a null key does.
    if (!entry) {
        RegistryKey app(GetAppRegistryKey());
        return app && ::RegDeleteKeyA(app.get(), section) == ERROR_SUCCESS;
    }
    RegistryKey key(GetSectionKey(section));
    if (!key) return FALSE;
    // A null value deletes only that entry.
    if (!value) return ::RegDeleteValueA(key.get(), entry) == ERROR_SUCCESS;
    // The stored length includes the terminator.
    return ::RegSetValueExA(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE* data, UINT* bytes) {
    *data = nullptr;
    *bytes = 0;
    if (!m_pszRegistryKey) {
        // Stored in the INI file as hex digits, two per byte.
        CString text = GetProfileString(section, entry);
        // An empty or odd-length text fails and leaves *data null and *bytes 0.
        if (text.IsEmpty() || text.GetLength() % 2 != 0) return FALSE;
        *bytes = static_cast<UINT>(text.GetLength() / 2);
        *data = new BYTE[*bytes];
        for (UINT i = 0; i < *bytes; ++i)
            (*data)[i] = static_cast<BYTE>(std::strtoul(text.Mid(static_cast<int>(i) * 2, 2), nullptr, 16));
        return TRUE;
    }
    RegistryKey key(GetSectionKey(section));
    DWORD type = 0;
    DWORD size = 0;
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return FALSE;
    *data = new BYTE[size ? size : 1];
    if (::RegQueryValueExA(key.get(), entry, nullptr, &type, *data, &size) != ERROR_SUCCESS) {
        // When the second read fails, the array is freed before returning FALSE.
        delete[] *data;
        *data = nullptr;
        return FALSE;
    }
    *bytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE data, UINT bytes) {
    if (!m_pszRegistryKey) {
        CString text;
        // Two uppercase hex digits per byte, the form GetProfileBinary reads back.
        for (UINT i = 0; i < bytes; ++i) text.AppendFormat("%02X", data[i]);
        return WriteProfileString(section, entry, text);
    }
    RegistryKey key(GetSectionKey(section));
    return key && ::RegSetValueExA(key.get(), entry, 0, REG_BINARY, data, bytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    // At most 16 entries, the number of recent-file command ids.
    ASSERT(maxRecentFiles <= ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    // A second call replaces the list; entries not yet written are lost.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (maxRecentFiles > 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, kRecentFileSection, kRecentFileEntry,
                                                static_cast<int>(maxRecentFiles));
        m_pRecentFileList->ReadList();
    }
    // 0 when unset; SaveStdProfileSettings writes the count back only when it is not 0.
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

// Documents

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    ASSERT(docTemplate != nullptr);
    docTemplate->LoadTemplate();  // its shared menu and accelerators
    templates_.AddTail(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return templates_.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    return static_cast<CDocTemplate*>(templates_.GetNext(position));
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR fileName) {
    // The template that knows the file best opens it; an open document of
    // that file, under whatever name, is only brought forward.
    CDocTemplate* best = nullptr;
    // A match must be strictly better than the previous best, so among equal matches the first
    // template wins.
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* openDocument = nullptr;
    for (POSITION at = GetFirstDocTemplatePosition(); at;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(at);
        CDocument* matched = nullptr;
        CDocTemplate::Confidence match = docTemplate->MatchDocType(fileName, matched);
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
            openDocument = matched;
        }
        // An already open document cannot be beaten, so the search ends there.
        if (match == CDocTemplate::yesAlreadyOpen) break;
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen) {
        // The open document is brought forward and returned; no second copy is opened.
        BringDocumentForward(openDocument, m_pMainWnd);
        return openDocument;
    }
    if (!best) {
        AfxMessageBox("No document type can open this file.", MB_ICONEXCLAMATION);
        return nullptr;
    }
    return best->OpenDocumentFile(fileName);
}

void CWinApp::AddToRecentFileList(LPCSTR pathName) {
    if (m_pRecentFileList) m_pRecentFileList->Add(pathName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate) {
    // One filter per template (or only the given one), then all files.
    CString filter;
    CString defaultExtension;
    auto addFilter = [&](CDocTemplate* each) {
        CString name;
        CString extension;
        if (!each->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
            !each->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty())
            return;
        // The default extension comes from the first accepted template, without its leading dot:
        // ".txt" gives "txt".
        if (defaultExtension.IsEmpty()) defaultExtension = extension.Mid(extension[0] == '.' ? 1 : 0);
        filter += name + "|*" + extension + "|";
    };
    if (docTemplate) {
        addFilter(docTemplate);
    } else {
        for (POSITION at = GetFirstDocTemplatePosition(); at;) addFilter(GetNextDocTemplate(at));
    }
    // The closing "||" ends the '|'-separated filter string.
    filter += "All Files (*.*)|*.*||";

    CFileDialog dialog(openFileDialog, defaultExtension.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExtension),
                       fileName, flags | OFN_HIDEREADONLY, filter);
    CString title;
    // Without a loadable title string, the title is "Open" or "Save As".
    if (!titleId || !title.LoadString(titleId)) title = openFileDialog ? "Open" : "Save As";
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified() {
    for (POSITION at = GetFirstDocTemplatePosition(); at;)
        if (!GetNextDocTemplate(at)->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    for (POSITION at = GetFirstDocTemplatePosition(); at;) GetNextDocTemplate(at)->CloseAllDocuments(endSession);
}

int CWinApp::GetOpenDocumentCount() {
    int count = 0;
    for (POSITION at = GetFirstDocTemplatePosition(); at;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(at);
        // Counts documents by walking each template's document positions.
        for (POSITION doc = docTemplate->GetFirstDocPosition(); doc; docTemplate->GetNextDoc(doc)) ++count;
    }
    return count;
}

void CWinApp::OnFileNew() {
    // With several templates the first one serves: the programs have one.
    POSITION at = GetFirstDocTemplatePosition();
    if (!at) return;
    GetNextDocTemplate(at)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString fileName;
    // The file picked must exist; the dialog's read-only box is hidden.
    if (!DoPromptFileName(fileName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
    OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit() {
    // Closing goes through WM_CLOSE, so the main window's own close handling runs.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList) return FALSE;
    // An id below the first recent-file id becomes a negative index and is rejected below.
    int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize()) return FALSE;
    CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty()) return FALSE;
    // A file that cannot be opened any more leaves the list.
    if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
    // TRUE even when the file fails to open, because the command was handled.
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI) {
    if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(cmdUI);
    else cmdUI->Enable(FALSE);
}

// Command line

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    // Argument 0 is skipped; a leading '-' or '/' marks a flag and is removed before parsing.
    for (int i = 1; i < __argc; ++i) {
        LPCSTR param = __argv[i];
        BOOL flag = param[0] == '-' || param[0] == '/';
        if (flag) ++param;
        info.ParseParam(param, flag, i == __argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // ID_FILE_NEW goes through the command map first; OnFileNew runs only when nothing handles
        // it. Success means a main window exists afterwards.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing from the shell is not offered: the request fails.
        return FALSE;
    default:
        // Other commands need no action and succeed.
        return TRUE;
    }
}

// Resources and cursors

HICON CWinApp::LoadIcon(LPCSTR resourceName) const {
    return ::LoadIconA(AfxFindResourceHandle(resourceName, RT_GROUP_ICON), resourceName);
}

HCURSOR CWinApp::LoadCursor(LPCSTR resourceName) const {
    return ::LoadCursorA(AfxFindResourceHandle(resourceName, RT_GROUP_CURSOR), resourceName);
}

void CWinApp::DoWaitCursor(int change) {
    // A nesting count, clamped at 0. The cursor shown before the first Begin is kept and restored
    // when the count drops back to 0. With Begin, Begin, End, End, the wait cursor stays until the
    // second End.
    waitCursorCount_ += change;
    if (waitCursorCount_ < 0) waitCursorCount_ = 0;
    if (waitCursorCount_ > 0) {
        HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // A change of 0 while waiting only shows the wait cursor again.
        if (change > 0 && waitCursorCount_ == 1) cursorBeforeWait_ = previous;
    } else if (change != 0) {
        ::SetCursor(cursorBeforeWait_ ? cursorBeforeWait_ : ::LoadCursor(nullptr, IDC_ARROW));
    }
}

int CWinApp::DoMessageBox(LPCSTR text, UINT type, UINT) {
    // Owned by the active window, else by the main window's latest pop-up.
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd && m_pMainWnd->m_hWnd) owner = ::GetLastActivePopup(m_pMainWnd->m_hWnd);
    // A disabled owner is dropped, so the box is shown without one.
    if (owner && !::IsWindowEnabled(owner)) owner = nullptr;
    if ((type & MB_ICONMASK) == 0) {
        UINT buttons = type & MB_TYPEMASK;
        // Without a given icon, OK and OK/Cancel boxes get an exclamation, yes/no boxes a question
        // mark, and others none.
        type |= (buttons == MB_OK || buttons == MB_OKCANCEL) ? MB_ICONEXCLAMATION
                : (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION
                                                                     : 0;
    }
    // The caption is the application name.
    return ::MessageBoxA(owner, text, m_pszAppName, type);
}

// Globals

CWinApp* AfxGetApp() { return currentApp; }

LPCSTR AfxGetAppName() { return currentApp ? currentApp->m_pszAppName : ""; }

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId) {
    if (currentApp) return currentApp->DoMessageBox(text, type, helpId);
    // Without an application, the active window owns the box and the caption is empty.
    return ::MessageBoxA(::GetActiveWindow(), text, "", type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    CString text;
    // A missing string resource shows as "Message 42" for id 42.
    if (!text.LoadString(textId)) text.Format("Message %u", textId);
    // A help id of -1 means the text's own id is used.
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? textId : helpId);
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    AfxSetInstanceHandle(instance);
    // The Win95 common control classes are registered before any window is made.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = instance;
        app->m_lpCmdLine = commandLine;
        app->m_nCmdShow = show;
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    CWinApp* app = AfxGetApp();
    // -1 when there is no application object or initialisation fails.
    if (!app || !AfxWinInit(instance, previous, commandLine, show) || !app->InitApplication()) return -1;
    if (!app->InitInstance()) {
        // When InitInstance fails, any main window is destroyed and ExitInstance's result is
        // returned.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

// CWaitCursor

CWaitCursor::CWaitCursor() {
    // Through the application, nested wait cursors share its count; without one, the cursor is set
    // directly.
    if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
    else ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

CWaitCursor::~CWaitCursor() {
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    else ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CWaitCursor::Restore() {
    if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
    else ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
