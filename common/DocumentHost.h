// What a document of either program asks alike of the program around it:
// the single field editor, the main frame, the two sweep dialogs and the
// hand-over of a sweep whose marked results the application opens as new
// documents. Each program's document host adds the dialogs of its own
// document. Without a program (model tests, the sweeps' working documents)
// no editor is open, every dialog answers Cancel, a sweep's marks stay on
// the sweep, and messages go only to a main window the framework knows.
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

// The host of a program whose sweeps are of type `Sweep`.
template <class Sweep>
class CSweepsDocHost : public CDocumentHost {
public:
    // The Quick and the Zuv Oradizov iterator dialogs; on OK the chosen
    // results are marked in the iterators.
    virtual bool RunQuickIterator(Sweep& /*coarse*/, Sweep& /*fine*/) { return false; }
    virtual bool RunProIterator(Sweep& /*coarse*/, Sweep& /*fine*/) { return false; }
    // Hands over the iterator whose marked results become new documents and
    // starts the main frame's 100-ms timer that makes them.
    virtual void SetBestResultsIterator(Sweep& /*iterator*/) {}
    // The iterator is about to be deleted: whatever holds it lets go.
    virtual void DropBestResultsIterator(Sweep& /*iterator*/) {}
};
