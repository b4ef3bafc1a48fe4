// What a document of either program asks alike of the program around it:
// the single field editor, the main frame, and the hand-over of a sweep
// whose marked results the application opens as new documents. Each
// program's document host adds the dialogs of its own document. Without a
// program (model tests, the sweeps' working documents) no editor is open,
// and messages go only to a main window the framework knows.
#pragma once

#include "common/Assertion.h"
#include "framework/Framework.h"

// The main frame's timer that opens a handed-over sweep's next marked
// result; it posts its command once and stops.
constexpr UINT_PTR kTimerBestResults = 2;
constexpr UINT kBestResultsTimerMs = 100;

// What a program's application does with a sweep (of the program's own
// type) whose marked results it opens as new documents, one on each tick of
// the best-results timer.
template <class Sweep>
class CBestResultsApp {
public:
    // Keeps the sweep (asserts one and no other pending).
    virtual void SetBestResultsIterator(Sweep* sweep) = 0;
    // The sweep is about to be deleted with its document: it is let go.
    virtual void DropBestResultsIterator(Sweep* sweep) = 0;

protected:
    ~CBestResultsApp() = default;
};

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    // The single field-editor dialog is open.
    virtual bool IsEditorOpen() { return false; }
    // Makes the open editor commit its text as on OK.
    virtual void PostCommitToOpenEditor() {}
    // Posts `message` to the main frame, when there is one.
    virtual void PostToMainFrame(UINT message, WPARAM wParam);

protected:
    // Hands `sweep` to the running program's application `app` (asserted)
    // and arms the main frame's best-results timer.
    template <class Sweep>
    static void HandOverBestResults(CBestResultsApp<Sweep>* app, Sweep& sweep) {
        if (app == nullptr) AssertionFailure("DocumentHost.h", __LINE__);
        app->SetBestResultsIterator(&sweep);
        ArmBestResultsTimer();
    }
    // Has the application, when there is one, let go of `sweep`.
    template <class Sweep>
    static void DropBestResults(CBestResultsApp<Sweep>* app, Sweep& sweep) {
        if (app != nullptr) app->DropBestResultsIterator(&sweep);
    }

private:
    static void ArmBestResultsTimer();
};
