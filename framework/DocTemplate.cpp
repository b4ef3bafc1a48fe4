/*
 * Document templates create documents from their runtime class and build a frame with a view for
 * each through a create context. A document opens either new or from a path, and the frame and
 * document are undone when that fails. The base class links a document to a template only through
 * m_pDocTemplate. CMultiDocTemplate also keeps the list that GetNextDoc walks, loads the shared
 * menu and accelerators once, and numbers untitled documents. MatchDocType, SaveAllModified and
 * CloseAllDocuments each walk that list.
 */
#include "DocTemplate.h"

#include "CreateContext.h"
#include "Files.h"
#include "FrameWnd.h"
#include "View.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* documentClass,
                           CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : m_nIDResource(resourceId),
      m_pDocClass(documentClass),
      m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {
    // A failed load leaves the strings empty; LoadTemplate tries again.
    if (resourceId != 0) m_strDocStrings.LoadString(resourceId);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty() && m_nIDResource != 0) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    // The strings are split at '\n'; an empty part counts as absent, so callers fall back, as
    // SetDefaultTitle does to "Untitled".
    return AfxExtractSubString(text, m_strDocStrings, index) && !text.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* document) {
    // The assertion stops a document from joining a second template, or the same one twice.
    ASSERT(document != nullptr && document->m_pDocTemplate == nullptr);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    ASSERT(document != nullptr && document->m_pDocTemplate == this);
    document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (m_pDocClass == nullptr) return nullptr;
    auto* document = static_cast<CDocument*>(m_pDocClass->CreateObjectOfKind(RUNTIME_CLASS(CDocument)));
    if (document == nullptr) return nullptr;
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
    if (m_pFrameClass == nullptr) return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    // With another frame given, the new frame's context also gets that frame's active view.
    if (other != nullptr) context.m_pLastView = other->GetActiveView();
    auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObjectOfKind(RUNTIME_CLASS(CFrameWnd)));
    if (frame == nullptr) return nullptr;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;  // LoadFrame leaves a frame it could not make to its maker
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
    if (frame != nullptr) frame->InitialUpdateFrame(document, makeVisible);
}

CDocument* CDocTemplate::OpenDocument(CDocument* document, LPCSTR pathName, BOOL makeVisible) {
    // A null document, such as a failed CreateNewDocument, comes back as null, which lets
    // OpenDocumentFile chain the calls.
    if (document == nullptr) return nullptr;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    // A template without a frame class opens the document frameless; only a frame that failed to
    // be made discards the document.
    if (frame == nullptr && m_pFrameClass != nullptr) {
        delete document;
        return nullptr;
    }
    BOOL ready;
    // A new document gets its default title before OnNewDocument; an opened one gets its path only
    // once OnOpenDocument succeeds.
    if (pathName == nullptr) {
        SetDefaultTitle(document);
        ready = document->OnNewDocument();
    } else {
        ready = document->OnOpenDocument(pathName);
        if (ready) document->SetPathName(pathName);
    }
    if (!ready) {
        // The frame goes first; its views leave the document, which must
        // not close itself on the way.
        if (frame != nullptr) {
            document->m_bAutoDelete = FALSE;
            frame->DestroyWindow();
        }
        delete document;
        return nullptr;
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR pathName, CDocument*& match) {
    match = nullptr;
    const CString path = FullPathName(pathName);
    for (POSITION at = GetFirstDocPosition(); at != nullptr;) {
        CDocument* document = GetNextDoc(at);
        // A document already open on the same file wins whatever its extension.
        if (!document->GetPathName().IsEmpty() && IsSameFile(document->GetPathName(), path)) {
            match = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    // The extension compares without case, and the path must be longer than it: ".abc" matches
    // "a.ABC" but not ".abc" alone.
    if (GetDocString(extension, filterExt) && path.GetLength() > extension.GetLength() &&
        path.Right(extension.GetLength()).CompareNoCase(extension) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified() {
    // The walk stops at the first document whose SaveModified returns FALSE, leaving the rest
    // unasked.
    for (POSITION at = GetFirstDocPosition(); at != nullptr;)
        if (!GetNextDoc(at)->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Each document leaves the list as it closes; `at` has moved on by then.
    for (POSITION at = GetFirstDocPosition(); at != nullptr;) GetNextDoc(at)->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass,
                                     CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents that outlive the template no longer point at it.
    while (!m_docList.IsEmpty())
        CDocTemplate::RemoveDocument(static_cast<CDocument*>(m_docList.RemoveHead()));
    // The shared menu is destroyed here; the accelerators are not.
    if (m_hMenuShared != nullptr) DestroyMenu(m_hMenuShared);
    // Accelerator tables loaded from resources are freed with the module.
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    if (m_nIDResource == 0) return;
    LPCSTR name = MAKEINTRESOURCEA(m_nIDResource);
    // Each handle is loaded only once; the menu and accelerators are both named by the template's
    // resource id.
    if (m_hMenuShared == nullptr)
        m_hMenuShared = LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name);
    if (m_hAccelTable == nullptr)
        m_hAccelTable =
            LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

void CMultiDocTemplate::AddDocument(CDocument* document) {
    // The base asserts the document is free and links it before it joins the list.
    CDocTemplate::AddDocument(document);
    m_docList.AddTail(document);
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
    POSITION at = m_docList.Find(document);
    // A document missing from the list is still unlinked, and the base asserts that it was linked
    // here.
    if (at != nullptr) m_docList.RemoveAt(at);
    CDocTemplate::RemoveDocument(document);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& position) const {
    return static_cast<CDocument*>(m_docList.GetNext(position));
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR pathName, BOOL makeVisible) {
    CDocument* document = OpenDocument(CreateNewDocument(), pathName, makeVisible);
    // The count goes up only after an untitled document opened, so SetDefaultTitle's count + 1
    // names the one being made.
    if (document != nullptr && pathName == nullptr) ++m_nUntitledCount;
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
    CString name;
    if (!GetDocString(name, docName)) name = "Untitled";
    CString title;
    // With a count of 0 and no docName string, the title is "Untitled1"; the next one is
    // "Untitled2".
    title.Format("%s%u", static_cast<LPCSTR>(name), m_nUntitledCount + 1);
    document->SetTitle(title);
}
