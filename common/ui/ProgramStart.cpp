#include "common/ui/ProgramStart.h"

#include "common/Assertion.h"
#include "framework/StandardResourceIds.h"
#include "toolkit/SplashWnd.h"

namespace {

const char kAssertModule[] = "ProgramStart";

// How long the pointer must have been still for reading it to ask the
// display (a little more than the 100 ms within which a position it was
// told of is taken as current).
const DWORD kPointerStillMs = 110;

const UINT kIndicators[] = {
    0,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

CSplashHold::CSplashHold(UINT bitmapId, UINT displayMs) {
    auto* splash = new SECSplashWnd(bitmapId, displayMs);
    // A window that fails to be made deletes itself.
    if (splash->Create()) wnd_ = splash->m_hWnd;
    start_ = ::GetTickCount();
}

void CSplashHold::WaitAtLeast(DWORD minimumMs) {
    if (wnd_ == nullptr) return;
    for (;;) {
        const DWORD now = ::GetTickCount();
        if (now < start_) start_ = now;  // the counter wrapped
        if (now - start_ >= minimumMs) break;
    }
}

void CSplashHold::Close() {
    if (wnd_ != nullptr && ::IsWindow(wnd_)) ::SendMessageA(wnd_, WM_CLOSE, 0, 0);
    wnd_ = nullptr;
}

bool CreateFrameBars(SECMDIFrameWnd& frame, SECToolBar& toolBar, SECStatusBar& statusBar, UINT toolBarId) {
    if (!toolBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(toolBarId))
        return false;
    if (!statusBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(kIndicators, static_cast<int>(sizeof kIndicators / sizeof kIndicators[0])))
        return false;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&toolBar);
    return true;
}

void MaximizeActiveMdiChild(CMDIFrameWnd& frame) {
    CFrameWnd* active = frame.GetActiveFrame();
    if (active == nullptr || active == &frame) return;
    APP_ASSERT(active->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    ::SendMessageA(frame.m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active->m_hWnd), 0);
}

void TakeDisplayFocusBeforeInput() {
    // Two rounds: the first brings the map notice (which asks for the
    // focus), the second the focus notice. Reading the pointer makes the
    // display answer, so that its notices sent before have arrived, but only
    // once the pointer has been still for a while: the pointer entering the
    // new window counts as a move. The wait with no time handles the notices
    // and takes no message.
    for (int round = 0; round < 2; ++round) {
        if (round > 0) ::Sleep(kPointerStillMs);
        POINT pointer;
        ::GetCursorPos(&pointer);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    }
}
