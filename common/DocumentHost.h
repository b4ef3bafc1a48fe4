// What a document of either program asks alike of the program around it:
// the single field editor and the main frame. Each program's document host
// adds the dialogs of its own document. Without a program (model tests, the
// sweeps' working documents) no editor is open, and messages go only to a
// main window the framework knows.
#pragma once

#include "framework/Framework.h"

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
