/*
 * Shows the active vehicle's last run as a small floating slip, with at most one instance, tracked
 * in g_instance. The constructor creates the window and measures the slip in an off-screen memory
 * DC so that the window can grow before it is first seen. Each WM_PAINT draws the slip again and
 * grows the window when the figures have widened. DrawSlip serves both for painting and for
 * measuring: it returns how far the text reached, GrowToHold stores that size, and OnGetMinMaxInfo
 * then keeps manual resizing from cutting the text off. The object deletes itself once its window
 * is destroyed.
 */
#include "quillet/ui/TimeSlipWnd.h"

#include <algorithm>
#include <cstdio>

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"

namespace quillet {

static const char kAssertModule[] = "TimeSlipWnd";

namespace {

// Set by the constructor, which asserts that none exists yet, and cleared by the destructor.
CTimeSlipWnd* g_instance = nullptr;

const COLORREF kSlipYellow = RGB(255, 255, 0);

// The vehicle document the active child shows, or null when no child is
// active (a child in print preview shows the vehicle it previews).
const CQuilletDoc* ActiveVehicle() {
    CWnd* main = AfxGetMainWnd();
    // The main window must be an MDI frame, and the active child's document a CQuilletDoc.
    APP_ASSERT(main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
    CMDIChildWnd* child = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
    // With no active child the slip shows its labels only.
    if (child == nullptr) return nullptr;
    CDocument* doc = child->GetActiveDocument();
    APP_ASSERT(doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
    return static_cast<const CQuilletDoc*>(doc);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTimeSlipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CTimeSlipWnd::CTimeSlipWnd(CWnd* parent) {
    APP_ASSERT(parent != nullptr && parent->m_hWnd != nullptr && g_instance == nullptr);
    g_instance = this;
    // The brush must exist before the class is registered because the class takes its handle; the
    // destructor deletes it.
    background_.CreateSolidBrush(kSlipYellow);
    // CS_HREDRAW and CS_VREDRAW repaint the whole slip when the window is resized.
    LPCSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                             static_cast<HBRUSH>(background_.GetSafeHandle()), nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    const CRect place(100, 100, 100 + 130, 100 + 180);
    CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windowClass, "Time Slip", style, place, parent, 0);
    BringWindowToTop();
    // CreatePointFont takes tenths of a point, so 80 is 8 point. It must exist before the
    // measuring draw, or DrawSlip falls back to the system font.
    font_.CreatePointFont(80, "MS Sans Serif");
    // The font's own widths decide whether the slip fits the usual size:
    // every figure is shown whole from the start.
    CClientDC screen(this);
    // Drawing into a memory DC compatible with the screen measures the slip without showing
    // anything.
    CDC measuring;
    measuring.CreateCompatibleDC(&screen);
    GrowToHold(DrawSlip(&measuring));
}

CTimeSlipWnd::~CTimeSlipWnd() {
    g_instance = nullptr;
    background_.DeleteObject();
    font_.DeleteObject();
}

// Because of this, the object must have been allocated with new.
void CTimeSlipWnd::PostNcDestroy() { delete this; }

CTimeSlipWnd* TimeSlipWndGetInstance() { return g_instance; }

void TimeSlipWndInvalidate() {
    if (g_instance != nullptr && g_instance->m_hWnd != nullptr) g_instance->Invalidate(TRUE);
}

void CTimeSlipWnd::OnPaint() {
    CSize slip;
    {
        // The paint DC is scoped so that painting ends before GrowToHold may resize the window.
        CPaintDC paint(this);
        slip = DrawSlip(&paint);
    }
    // Wider figures after a run (a slower car) make the window grow.
    GrowToHold(slip);
}

CSize CTimeSlipWnd::WindowSizeFor(CSize client) const {
    CRect window, inside;
    GetWindowRect(&window);
    GetClientRect(&inside);
    // Adds the caption and frame to a client size: window 130x180 around client 122x152 turns
    // client 140x160 into 148x188.
    return CSize(client.cx + window.Width() - inside.Width(), client.cy + window.Height() - inside.Height());
}

void CTimeSlipWnd::GrowToHold(CSize slip) {
    // The size is recorded even when no growth follows, because OnGetMinMaxInfo reads it.
    slipSize_ = slip;
    CRect client;
    GetClientRect(&client);
    // The window only grows and never shrinks to fit.
    if (client.Width() >= slip.cx && client.Height() >= slip.cy) return;
    CRect window;
    GetWindowRect(&window);
    // Each dimension takes the larger of the current client size and the slip's.
    const CSize needed = WindowSizeFor(CSize(std::max<int>(client.Width(), slip.cx), std::max<int>(client.Height(), slip.cy)));
    SetWindowPos(nullptr, 0, 0, needed.cx, needed.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTimeSlipWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
    CWnd::OnGetMinMaxInfo(info);
    // Made smaller by hand, the slip keeps the room its figures need.
    if (slipSize_.cx <= 0 || m_hWnd == nullptr) return;
    const CSize smallest = WindowSizeFor(slipSize_);
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, smallest.cx);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, smallest.cy);
}

CSize CTimeSlipWnd::DrawSlip(CDC* target) {
    CDC& dc = *target;
    dc.SetMapMode(MM_TEXT);
    // A transparent background lets the class's yellow brush show behind the text.
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CFont* oldFont = font_.GetSafeHandle() != nullptr ? dc.SelectObject(&font_)
                                                       : static_cast<CFont*>(dc.SelectStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    const int h = metrics.tmHeight, w = metrics.tmAveCharWidth;

    const CQuilletDoc* doc = ActiveVehicle();
    // Any race length other than 660, and no document at all, gives the quarter-mile slip.
    const int length = doc != nullptr && doc->GetRaceLength() == 660 ? 660 : 1320;
    // The caption is set on every draw, including the measuring one.
    SetWindowText(length == 660 ? "1/8 Mile TimeSlip" : "1/4 Mile TimeSlip");

    // Values start two average characters and 5 pixels past "Temperature" (11 characters), the
    // widest label: an extent of 60 with w 4 gives 73.
    int valueX = dc.GetTextExtent("Temperature", 11).cx + 2 * w + 5;
    if (valueX < 0) valueX = 75;
    int ruleEnd = valueX + 7 * w;
    if (ruleEnd < 0) ruleEnd = 110;

    // What the slip reaches, right and down, margin included.
    const int margin = 5;
    // The reach starts at the rule's end plus the margin and grows with every text drawn.
    CSize reach(ruleEnd + margin, 0);
    const auto text = [&](int x, int y, const CString& shown) {
        dc.TextOut(x, y, shown);
        reach.cx = std::max<int>(reach.cx, x + dc.GetTextExtent(shown).cx + margin);
        reach.cy = std::max<int>(reach.cy, y + h + margin);
    };
    const auto row = [&](int y, const char* label, const char* format, double value) {
        text(margin, y, label);
        if (doc == nullptr) return;
        CString shown;
        shown.Format(format, value);
        text(valueX, y, shown);
    };
    const auto weatherRow = [&](int y, const char* label, void (CQuilletDoc::*formatField)(CString&) const) {
        text(margin, y, label);
        if (doc == nullptr) return;
        CString value;
        (doc->*formatField)(value);
        text(valueX, y, value);
    };
    const auto rule = [&](int y) {
        dc.MoveTo(margin, y);
        dc.LineTo(ruleEnd, y);
    };

    const CRaceResults* results = doc != nullptr ? &doc->GetResults() : nullptr;
    // `mark` indexes the track rows; without results every split reads 0.
    const auto split = [&](int mark, bool speed) -> double {
        if (results == nullptr) return 0.0;
        const TrackRow& track = results->GetTrackRow(mark);
        return speed ? track.speed : track.time;
    };
    row(5, "E.T.", "%.3f", results ? results->elapsedTime : 0.0);
    row(h + 5, "MPH", "%.1f", results ? results->trapSpeed : 0.0);
    // The first rule falls a quarter line below the two headline rows: h 13 gives 26 + 3 + 5 = 34.
    const int y1 = 2 * h + h / 4 + 5;
    rule(y1);
    int y = y1 + h / 2;
    row(y, "60'", "%.3f", split(1, false));
    row(y += h, "330'", "%.3f", split(2, false));
    row(y += h, "660'", "%.3f", split(3, false));
    row(y += h, "660 mph", "%.1f", split(3, true));
    // The 1000' split appears only on the quarter-mile slip.
    if (length >= 1000) row(y += h, "1000'", "%.3f", split(4, false));
    // The second rule falls a quarter line below the bottom of the last split row.
    const int y2 = y + h + h / 4;
    rule(y2);
    weatherRow(y2 + h / 2, "Temperature", &CQuilletDoc::FormatTemperature);
    weatherRow(y2 + h / 2 + h, "Humidity", &CQuilletDoc::FormatHumidity);
    weatherRow(y2 + h / 2 + 2 * h, "Barometer", &CQuilletDoc::FormatBarometer);

    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    return reach;
}

}  // namespace quillet
