// SECDockBar: the toolkit's dock bar. Rows of sizeable toolkit bars share
// the side's length by their proportional widths, with 6-pixel splitters
// between the bars and after each such row; dragging a splitter between two
// bars moves length from one to the other, dragging a row splitter makes
// the row thicker or thinner (never leaving the view less room than a
// single row's splitter does). Rows of other bars (the toolbar, bars with
// the fixed floating frame) are placed as the framework's dock bar places
// them, each toolbar laying its buttons out for the side's length.
// A bar's expand button makes it take its row (the others keep the minimum)
// and contracts the row back to equal shares.
//
// The dock bar's own ex-style (Create) adds 2-pixel client edges, a shadow
// and a highlight line: along the side facing the frame's client area
// (exClientSideEdge) and along the side at the frame's edge
// (exFarSideEdge).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "DockBar.h"
#include "DockRowLayout.h"

class SECControlBar;
class SECDockContext;

// The system colours, border sizes and cursors the toolkit's bars draw and
// track with: read once, and again whenever a dock bar hears that the system
// colours changed.
struct SECSysColorCache {
    // 2 on a system with the new shell, else 1.
    int cxBorder = 2;
    int cyBorder = 2;
    COLORREF btnFace = 0;
    COLORREF btnShadow = 0;
    COLORREF btnHighlight = 0;
    COLORREF windowFrame = 0;
    COLORREF light3d = 0;
    COLORREF darkShadow3d = 0;
    COLORREF windowText = 0;
    COLORREF window = 0;
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    BOOL newShell = TRUE;
    HCURSOR arrow = nullptr;
    // Sizing left-right and up-down over the dock bars' splitters.
    HCURSOR splitHorz = nullptr;
    HCURSOR splitVert = nullptr;

    void Refresh();
    // The cache, filled on first use.
    static SECSysColorCache& Get();
};

class SECDockBar : public CDockBar {
    DECLARE_DYNCREATE(SECDockBar)

public:
    explicit SECDockBar(BOOL floating = FALSE);
    ~SECDockBar() override;

    // Dock-bar ex-style bits.
    static const DWORD exClientSideEdge = 0x10;
    static const DWORD exFarSideEdge = 0x20;

    // Keeps the bar style bits of `style` and the dock-bar ex-style, and
    // makes the window (of the control-bar class, empty, visible).
    virtual BOOL Create(CWnd* parent, DWORD style, DWORD exStyle, UINT id);
    BOOL Create(CWnd* parent, DWORD style, UINT id) override { return Create(parent, style, 0, id); }
    DWORD GetDockExStyle() const { return m_dwDockExStyle; }

    // A splitter of the last layout: between bar `index` and the next of
    // `bars` (betweenBars), or after the row `bars` (a row splitter).
    class Splitter : public CObject {
    public:
        BOOL betweenBars = TRUE;
        // The dock bar runs across the frame (top or bottom side).
        BOOL horzDockBar = TRUE;
        std::vector<CControlBar*> bars;
        int index = 0;
        CRect rect;
        // The row's extent along the dock bar and its thickness across it.
        int rowStart = 0;
        int rowEnd = 0;
        int rowThickness = 0;
        // Found again by the last layout.
        BOOL live = TRUE;
        // A face-coloured strip with a highlight line at its near edge and
        // shadow and window-frame lines at its far edge.
        virtual void Draw(CDC* dc) const;
        // The splitter is dragged across the screen's x axis.
        BOOL MovesAlongX() const { return betweenBars ? horzDockBar : !horzDockBar; }
    };
    // A 2-pixel edge of the last layout: a shadow line and a highlight
    // line, running across the frame (horizontal) or down it.
    class ClientEdge : public CObject {
    public:
        BOOL horizontal = TRUE;
        CRect rect;
        BOOL live = TRUE;
        virtual void Draw(CDC* dc) const;
    };

    // The bar shares its row by proportional width (a sizeable toolkit bar).
    static BOOL IsShareSized(const CControlBar* bar);

    void DockControlBar(CControlBar* bar, LPCRECT rect = nullptr) override;

    // Expand and contract, asked by a bar's expand button.
    BOOL IsExpanded(const SECControlBar* bar) const;
    BOOL CanExpand(const SECControlBar* bar) const;
    void Expand(SECControlBar* bar);
    void Contract(SECControlBar* bar);

    // The splitter at `point` (client coordinates), or null.
    const Splitter* SplitterAt(CPoint point) const;
    // Applies a move of `delta` pixels to splitter `splitter`.
    void MoveSplitter(const Splitter& splitter, int delta);
    // The client edges of the last layout.
    const std::vector<std::unique_ptr<ClientEdge>>& GetClientEdges() const { return m_clientEdges; }

    // The outline the tracker shows while `bar`, dragged as `dragRect`
    // (screen) with the mouse at `point`, would dock here: for a bar that
    // would share a row with others, as long as its share of the row and
    // as thick as the row; for a bar alone in its row, the dock bar's
    // whole length; otherwise the drag rectangle. The row and outline are
    // kept in `context` for the next mouse move.
    virtual CRect CalcDropOutline(CControlBar* bar, const CRect& dragRect, CPoint point, SECDockContext& context);

    // 18 / the side's length: the smallest share a bar keeps.
    float m_fMinProportion = 0.05f;
    // A bar just dropped here; its share is kept when the row is shared out.
    CControlBar* m_pIncoming = nullptr;

    // Alt+letter typed in a floating bar reaches only its floating frame,
    // which has no menu: it is passed on to the frame the bar belongs to,
    // whose menu it opens. (A docked bar's keys reach that frame anyway.)
    BOOL PreTranslateMessage(MSG* msg) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSysColorChange();
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    CSize LayoutRows(int length, BOOL move) override;

protected:
    int LayoutEdge(BOOL leading, int across, int length, BOOL move) override;
    // The thickness of the client edge before the first row (`leading`) or
    // after the last: 2 when the dock-bar ex-style asks for it there, else 0.
    int EdgeSize(BOOL leading) const;
    // Revives the splitter or edge of the last layout at the same place, or
    // adds a new one; the caller fills it in.
    Splitter& AddSplitter(const CRect& rect, BOOL betweenBars);
    ClientEdge& AddClientEdge(const CRect& rect, BOOL horizontal);
    int LayoutRow(const std::vector<CControlBar*>& row, int length, int across, BOOL move, int* longest) override;
    // Gives each toolbar of a row placed bar by bar the side's length, along
    // which it lays its buttons out (upright: fitting the side's height).
    void LayOutContents(const std::vector<CControlBar*>& row, int length);
    DWORD DockedStyle(DWORD barStyle) const override;
    // The visible bars of the row holding `bar`.
    std::vector<CControlBar*> RowOf(const CControlBar* bar) const;
    // Where the splitter's near and far edges may go while dragged (client
    // coordinates along its drag axis), the frame's bars laid out first.
    dock_rows::SplitterSpan SplitterLimits(const Splitter& splitter);
    // Follows the mouse from `start` with the splitter's outline, held
    // within `span`, until release (the distance moved) or cancel (0).
    int TrackSplitter(const Splitter& splitter, CPoint start, dock_rows::SplitterSpan span);
    // The shares of `row` normalised (keeping `changed`'s, unless null);
    // with `keep` the bars keep them.
    std::vector<float> ShareOut(const std::vector<CControlBar*>& row, const CControlBar* changed, BOOL keep);
    void LayoutFrame();
    void FillSplitter(Splitter& splitter, const std::vector<CControlBar*>& row, int index, int rowEnd,
                      int thickness) const;

    std::vector<std::unique_ptr<Splitter>> m_splitters;
    std::vector<std::unique_ptr<ClientEdge>> m_clientEdges;
    DWORD m_dwDockExStyle = 0;
    // Where the rows of the last layout start and end across the dock bar
    // (client coordinates, the edges left out).
    int m_nRowsStart = 0;
    int m_nRowsEnd = 0;

    DECLARE_MESSAGE_MAP()
};
