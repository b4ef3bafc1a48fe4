// What a document of either program asks alike of the program around it:
// the single field editor and the main frame. Each program's document host
// adds the dialogs of its own document and the hand-over of a sweep whose
// marked results the application opens as new documents. Without a
// program (model tests, the sweeps' working documents) no editor is open,
// and messages go only to a main window the framework knows.
#pragma once

#include "framework/Framework.h"

// Posted to the main frame by a document whose form view was registered,
// when the document is destroyed (wParam: the document): the frame
// refreshes the active document's views.
constexpr UINT kMsgDocumentDestroyed = WM_USER + 109;

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    // The single field-editor dialog is open.
    virtual bool IsEditorOpen() { return false; }
    // Makes the open editor commit its text as on OK.
    virtual void PostCommitToOpenEditor() {}
    // Posts `message` to the main frame, when there is one.
    virtual void PostToMainFrame(UINT message, WPARAM wParam);
};
