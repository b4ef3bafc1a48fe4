/*
 * Draws an engine document's result curves as a ruled text table. The basic view shows six columns
 * and the professional subclass twelve, chosen through the virtual Columns and
 * RegisterWithDocument. OnInitialUpdate registers the view with the document and sizes scrolling
 * from the screen font. Layout turns the current DC's text metrics into the column width and rule
 * positions, and both OnDraw and DrawnExtent use it, so a measured extent matches what is drawn.
 * Printing goes through OnPrint with its own 12-point font, or through PrintTable in whatever font
 * the caller's DC holds.
 */
#include "torvane/ui/ResultsTableView.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "common/Assertion.h"
#include "toolkit/TabWnd.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/ui/AppColors.h"

namespace torvane {

static const char kAssertModule[] = "ResultsTableView.cpp";

IMPLEMENT_DYNCREATE(CResultsTableView, CScrollView)
IMPLEMENT_DYNCREATE(CProResultsTableView, CResultsTableView)

BEGIN_MESSAGE_MAP(CResultsTableView, CScrollView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CProResultsTableView, CResultsTableView)
END_MESSAGE_MAP()

namespace {

const char kTitle[] = "CALCULATED POWER AND ENGINE PRESSURES";

// Each entry gives two heading lines, a document curve id and the printf format its values are
// written with. The vertical double rule that OnDraw draws falls after the first column.
const ResultsTableColumn kBasicColumns[] = {
    {"Engine", "RPM", kCurveRpm, "%.0f"},
    {"Power", "(Fly)", kCurvePower, "%.0f"},
    {"Torque", "(Fly)", kCurveTorque, "%.0f"},
    {"Int Man", "Pressure", kCurveManifoldPressure, "%.2f"},
    {"Vol", "Eff %", kCurveVolumetricEfficiency, "%.1f"},
    {"BMEP", "Pressure", kCurveBmep, "%.1f"},
};

// OnDraw tells this table from the basic one by comparing the pointer with kBasicColumns, so the
// third column's own band colour appears only in the basic table.
const ResultsTableColumn kProColumns[] = {
    {"Engine", "RPM", kCurveRpm, "%.0f"},
    {"Power", "(Fly)", kCurvePower, "%.0f"},
    {"Indicated", "Power", kCurveIndicatedPower, "%.0f"},
    {"Frictional", "Power", kCurveFrictionPower, "%.0f"},
    {"Pumping", "Power", kCurvePumpingPower, "%.0f"},
    {"Mech.", "Eff %", kCurveMechanicalEfficiency, "%.1f"},
    {"Induction", "Airflow", kCurveAirflow, "%.1f"},
    {"Piston", "Force", kCurvePistonForce, "%.0f"},
    {"Piston", "Speed", kCurvePistonSpeed, "%.0f"},
    {"IMEP", "Pressure", kCurveImep, "%.1f"},
    {"FMEP", "Pressure", kCurveFmep, "%.1f"},
    {"PMEP", "Pressure", kCurvePmep, "%.1f"},
};

// Two lines one pixel apart.
void DoubleRule(HDC dc, int x1, int y1, int x2, int y2, bool vertical) {
    // When k is 0 the given line is drawn. When k is 1 the same line is drawn again, shifted one
    // pixel right for a vertical rule or one pixel down for a horizontal one.
    for (int k = 0; k < 2; ++k) {
        const int dx = vertical ? k : 0, dy = vertical ? 0 : k;
        ::MoveToEx(dc, x1 + dx, y1 + dy, nullptr);
        ::LineTo(dc, x2 + dx, y2 + dy);
    }
}

}  // namespace

CResultsTableView::CResultsTableView() = default;
CResultsTableView::~CResultsTableView() {
    // The document forgets a table view that goes before it.
    if (CDocument* doc = GetDocument(); doc && doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)))
        static_cast<CTorvaneDoc*>(doc)->UnregisterTableView(this);
}

CTorvaneDoc* CResultsTableView::GetTorvaneDoc() const {
    CDocument* doc = GetDocument();
    APP_ASSERT(doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)));
    return static_cast<CTorvaneDoc*>(doc);
}

const ResultsTableColumn* CResultsTableView::Columns(int& count) const {
    count = static_cast<int>(std::size(kBasicColumns));
    return kBasicColumns;
}

const ResultsTableColumn* CProResultsTableView::Columns(int& count) const {
    count = static_cast<int>(std::size(kProColumns));
    return kProColumns;
}

void CResultsTableView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    RegisterWithDocument();
    // CreatePointFont takes tenths of a point, so 80 means 8 points; if creation fails, the stock
    // system font is attached instead.
    if (screenFont_.GetSafeHandle() == nullptr && !screenFont_.CreatePointFont(80, "MS Sans Serif"))
        screenFont_.Attach(::GetStockObject(SYSTEM_FONT));
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, screenFont_.GetSafeHandle());
    // Zeroed so that a failing GetTextMetrics leaves zero height and width.
    TEXTMETRIC metrics = {};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    ::SelectObject(dc.m_hDC, old);
    textHeight_ = metrics.tmHeight;
    charWidth_ = metrics.tmAveCharWidth;
    // The scroll area is 130 average characters wide and 50 lines tall: an 8-pixel character and a
    // 13-pixel line give 1040 by 650 pixels.
    SetScrollSizes(MM_TEXT, CSize(130 * charWidth_, 50 * textHeight_));
}

void CResultsTableView::RegisterWithDocument() {
    GetTorvaneDoc()->RegisterTableView(this, kResultsTable, GetParentFrame());
}

void CProResultsTableView::RegisterWithDocument() {
    GetTorvaneDoc()->RegisterTableView(this, kProResultsTable, GetParentFrame());
}

// Rows start three lines below the header, and every fourth row adds one line for its group rule.
// With h=13, row 0 lies at 38+3*13=77 and row 4 at 38+(3+4+1)*13=142, the same places OnDraw
// reaches by stepping y.
int CResultsTableView::RowY(int row, int h) const { return kHeaderY + (3 + row + row / 4) * h; }

HGDIOBJ CResultsTableView::SelectScreenFont(CDC* dc) const {
    // A printing DC keeps the font its caller selected; the null return tells callers there is
    // nothing to restore.
    if (dc->IsPrinting()) return nullptr;
    HGDIOBJ font = screenFont_.GetSafeHandle() ? screenFont_.GetSafeHandle() : ::GetStockObject(SYSTEM_FONT);
    return ::SelectObject(dc->m_hDC, font);
}

CResultsTableView::Geometry CResultsTableView::Layout(HDC dc, bool printing) const {
    TEXTMETRIC metrics = {};
    ::GetTextMetrics(dc, &metrics);
    Geometry g;
    g.h = metrics.tmHeight;
    g.cw = metrics.tmAveCharWidth;
    // Ten average characters per column, with 50 pixels used when the product comes out negative.
    g.columnWidth = g.cw * 10 < 0 ? 50 : g.cw * 10;
    int columnCount = 0;
    const ResultsTableColumn* columns = Columns(columnCount);
    // On paper, a printer's font whose headings are wider than ten average
    // characters widens the columns, so that each heading keeps inside its
    // own column with a character's room on either side. On screen the
    // columns keep their ten characters.
    for (int k = 0; printing && k < columnCount; ++k)
        for (const char* heading : {columns[k].header1, columns[k].header2}) {
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc, heading, lstrlenA(heading), &extent);
            // Example: cw=10 and a heading 95 pixels wide give max(100, 95+20)=115.
            g.columnWidth = std::max(g.columnWidth, static_cast<int>(extent.cx) + 2 * g.cw);
        }
    // The title can run past this right edge, which DrawnExtent allows for.
    g.right = kTitleX + columnCount * g.columnWidth;
    // The top rule sits a quarter line above the headings, and the bottom rule a line and a
    // quarter below the top of the last row.
    g.top = kHeaderY - g.h / 4;
    g.bottom = RowY(kResultPointCount - 1, g.h) + 5 * g.h / 4;
    return g;
}

CSize CResultsTableView::DrawnExtent(CDC* dc) const {
    APP_ASSERT(dc != nullptr);
    HDC hdc = dc->m_hDC;
    const HGDIOBJ oldFont = SelectScreenFont(dc);
    // The same font as OnDraw's is selected here, so the extent fits the drawing; the old font
    // goes back before returning.
    const Geometry g = Layout(hdc, dc->IsPrinting());
    SIZE title = {};
    ::GetTextExtentPoint32A(hdc, kTitle, lstrlenA(kTitle), &title);
    if (oldFont) ::SelectObject(hdc, oldFont);
    // Double rules are two pixels wide.
    return CSize(std::max(g.right, kTitleX + static_cast<int>(title.cx)) + 2, g.bottom + 2);
}

void CResultsTableView::OnDraw(CDC* dc) {
    const CTorvaneDoc* doc = GetTorvaneDoc();
    HDC hdc = dc->m_hDC;
    const bool printing = dc->IsPrinting();
    const int scheme = AppColorsGetScheme();
    const HGDIOBJ oldFont = SelectScreenFont(dc);
    const Geometry g = Layout(hdc, printing);
    const int h = g.h, cw = g.cw, w = g.columnWidth, right = g.right, top = g.top, bottom = g.bottom;
    int columnCount = 0;
    const ResultsTableColumn* columns = Columns(columnCount);

    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    // On paper, text is black on white whatever the colour scheme.
    const COLORREF oldText = ::SetTextColor(hdc, printing ? 0 : AppColorsGetColor(29));
    const COLORREF oldBack = ::SetBkColor(hdc, printing ? 0xFFFFFF : AppColorsGetColor(27));

    // The coloured bands of the program's own scheme, on screen only.
    const bool bands = !printing && scheme == 1;
    // The whole table panel is filled first, then a tall block for each column. For example, h=12
    // gives a bandHeight of 2*(156+3)=318 pixels.
    if (bands) {
        HBRUSH panel = ::CreateSolidBrush(AppColorsGetColor(0));
        RECT panelRect = {kTitleX - cw, top - h, right + cw, bottom + h};
        ::FillRect(hdc, &panelRect, panel);
        ::DeleteObject(panel);
        const int bandHeight = 2 * (13 * h + h / 4);
        for (int k = 0; k < columnCount; ++k) {
            COLORREF color = 0x993333;
            // Colours depend only on column position: the first and second columns each have their
            // own, the third only in the basic table, and the rest share the default.
            if (k == 0) color = 0x99FFFF;
            else if (k == 1) color = 0x3333FF;
            else if (k == 2 && columns == kBasicColumns) color = 0x009933;
            HBRUSH band = ::CreateSolidBrush(color);
            RECT bandRect = {kTitleX + k * w, top, kTitleX + (k + 1) * w, top + bandHeight};
            ::FillRect(hdc, &bandRect, band);
            ::DeleteObject(band);
        }
    }

    ::TextOutA(hdc, kTitleX, kTitleY, kTitle, lstrlenA(kTitle));
    for (int k = 0; k < columnCount; ++k) {
        // Over the first column's band, text switches to black and is put back afterwards;
        // previous is read only when black is true.
        const bool black = bands && k == 0;
        const COLORREF previous = black ? ::SetTextColor(hdc, 0) : 0;
        const int x = kTitleX + k * w + cw;
        ::TextOutA(hdc, x, kHeaderY, columns[k].header1, lstrlenA(columns[k].header1));
        ::TextOutA(hdc, x, kHeaderY + h, columns[k].header2, lstrlenA(columns[k].header2));
        if (black) ::SetTextColor(hdc, previous);
    }

    // One pen draws every rule. It is deleted only after the old pen is selected back, since a GDI
    // object must not be deleted while it is selected.
    HPEN pen = ::CreatePen(PS_SOLID, 1, printing ? 0 : AppColorsGetColor(31));
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    DoubleRule(hdc, kTitleX, top, right, top, false);
    // This rule lies between the headings and the data: headings at kHeaderY and kHeaderY+h, the
    // rule at +2.25h, and the first row at +3h.
    DoubleRule(hdc, kTitleX, kHeaderY + 9 * h / 4, right, kHeaderY + 9 * h / 4, false);

    ::SetTextColor(hdc, printing ? 0 : AppColorsGetColor(30));
    ::SetBkColor(hdc, printing ? 0xFFFFFF : AppColorsGetColor(27));
    int y = kHeaderY + 2 * h;
    char text[32];
    for (int row = 0; row < kResultPointCount; ++row) {
        // From row 4 on, every fourth row gets a rule one and a half lines below the previous row,
        // plus an extra line of space, which matches RowY.
        if (row > 0 && row % 4 == 0) {
            DoubleRule(hdc, kTitleX, y + 3 * h / 2, right, y + 3 * h / 2, false);
            y += 2 * h;
        } else {
            y += h;
        }
        for (int k = 0; k < columnCount; ++k) {
            const bool black = bands && k == 0;
            const COLORREF previous = black ? ::SetTextColor(hdc, 0) : 0;
            // Each cell shows the document's curve value at this row, converted to double for the
            // format's floating-point conversion.
            const int length = snprintf(text, sizeof text, columns[k].format,
                                        double(doc->GetCurvePoint(columns[k].curve, row)));
            ::TextOutA(hdc, kTitleX + k * w + cw, y, text, length);
            if (black) ::SetTextColor(hdc, previous);
        }
    }
    // y now holds the last row's position, so this closing rule lies at g.bottom; the vertical
    // rule then runs from the top rule down to it.
    DoubleRule(hdc, kTitleX, y + 5 * h / 4, right, y + 5 * h / 4, false);
    DoubleRule(hdc, kTitleX + w, top, kTitleX + w, y + 5 * h / 4, true);

    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    if (oldFont) ::SelectObject(hdc, oldFont);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    ::SetBkColor(hdc, oldBack);
}

BOOL CResultsTableView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    // The same palette entry that OnDraw uses as the screen background. Returning TRUE tells the
    // framework the background is erased.
    HBRUSH brush = ::CreateSolidBrush(AppColorsGetColor(27));
    ::FillRect(dc->m_hDC, &client, brush);
    ::DeleteObject(brush);
    return TRUE;
}

CScrollBar* CResultsTableView::GetScrollBarCtrl(int bar) const {
    CWnd* parent = GetParent();
    // Inside the tab window, the view uses the tab window's shared scroll bars instead of its own.
    if (parent && parent->IsKindOf(RUNTIME_CLASS(SECTabWnd)))
        return static_cast<SECTabWnd*>(parent)->GetScrollBar(bar, this);
    return CScrollView::GetScrollBarCtrl(bar);
}

BOOL CResultsTableView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CResultsTableView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    // Any font left from an earlier job is dropped first; 120 tenths is 12 points, converted to
    // the printer DC's units.
    printFont_.DeleteObject();
    printFont_.CreatePointFont(120, "MS Sans Serif", dc);
    CScrollView::OnBeginPrinting(dc, info);
}

void CResultsTableView::OnPrint(CDC* dc, CPrintInfo*) {
    APP_ASSERT(dc != nullptr && dc->IsPrinting());
    // If the print font could not be made, the DC's default font is used; the earlier font is
    // restored after drawing.
    HGDIOBJ old = printFont_.GetSafeHandle() ? ::SelectObject(dc->m_hDC, printFont_.GetSafeHandle()) : nullptr;
    OnDraw(dc);
    if (old) ::SelectObject(dc->m_hDC, old);
}

void CResultsTableView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    printFont_.DeleteObject();
    CScrollView::OnEndPrinting(dc, info);
}

void CResultsTableView::PrintTable(CDC* dc) {
    // Unlike OnPrint, this selects no font, so drawing uses the caller's font, the one DrawnExtent
    // measured.
    APP_ASSERT(dc != nullptr && dc->IsPrinting());
    OnDraw(dc);
}

}  // namespace torvane
