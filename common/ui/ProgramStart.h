// Start-up pieces both programs share: the splash window held for a least
// time, the main frame's toolbar and status bar, the maximising of the
// active document window, and the display's focus taken before any key.
#pragma once

#include "framework/Framework.h"
#include "toolkit/MDIFrame.h"
#include "toolkit/SECStatusBar.h"
#include "toolkit/SECToolBar.h"

// The splash window shown from its making until `CloseAfter`.
class CSplashHold {
public:
    CSplashHold(UINT bitmapId, UINT displayMs);
    // Waits until the window has shown `minimumMs` (a window that is gone
    // already is not waited for).
    void WaitAtLeast(DWORD minimumMs);
    // Closes the window if it is still there.
    void Close();

private:
    HWND wnd_ = nullptr;
    DWORD start_ = 0;
};

// Makes the frame's toolbar from the resource `toolBarId`, docked at the
// top in the toolkit's dock bars, and its status bar with the message pane
// and the CAP, NUM and SCRL panes; false on failure.
bool CreateFrameBars(SECMDIFrameWnd& frame, SECToolBar& toolBar, SECStatusBar& statusBar, UINT toolBarId);

// Maximises the frame's active document window, if there is one.
void MaximizeActiveMdiChild(CMDIFrameWnd& frame);

// Handles the display's notices about the main window just shown before the
// program reads its first key. Under X11 the window gets the display's
// keyboard focus only once its map notice is handled, and the focus notice
// sets the modifier keys to what the display knows of them: handled between
// a Ctrl that came as input and the key after it, it dropped the Ctrl of a
// chord pressed as the window appeared (Ctrl+O gave an "o"). Keys that
// arrive meanwhile wait in the queue with their modifiers.
void TakeDisplayFocusBeforeInput();
