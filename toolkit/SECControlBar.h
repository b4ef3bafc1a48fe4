// SECControlBar: the toolkit's base for bars that dock or float. On the
// framework's bar it keeps an extended style word, the sizes the bar had
// docked horizontally, docked vertically and floating (committed through
// CalcDynamicLayout), a length scale factor (its share of a dock-bar row),
// and its own inside-rectangle rule with room for a gripper.
//
// A docked bar with CBRS_EX_GRIPPER (and CBRS_EX_OWNBORDERS) shows a
// gripper along its leading edge, with a close button (CBRS_EX_CLOSEBUTTON:
// hides the bar) and an expand button (CBRS_EX_EXPANDBUTTON: the bar takes
// its row, or gives the row back); the gripper drags the bar. With
// CBRS_EX_CONTEXTMENU a right click shows "Allow Docking" and "Hide".
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "ControlBar.h"
#include "TextString.h"

// Extended style bits of SECControlBar.
#define CBRS_EX_CONTEXTMENU 0x0001L
#define CBRS_EX_PROPORTIONAL 0x0002L
#define CBRS_EX_FIXEDFRAME 0x0004L
#define CBRS_EX_SHADOWBORDERS 0x0008L
#define CBRS_EX_MARGINS 0x0010L
#define CBRS_EX_FILLCHILD 0x0040L
#define CBRS_EX_OWNBORDERS 0x0100L
#define CBRS_EX_GRIPPER 0x0200L
#define CBRS_EX_CLOSEBUTTON 0x0400L
#define CBRS_EX_EXPANDBUTTON 0x0800L

// Tool hit codes of the gripper's buttons.
#define SEC_HIT_CLOSE_BUTTON 1024
#define SEC_HIT_EXPAND_BUTTON 2048

// Commands of the bar's context menu.
#define ID_SEC_ALLOW_DOCKING 43040
#define ID_SEC_HIDE_BAR 43041
#define ID_SEC_FLOAT_IN_MAIN 43042
// Sent to the frame with the bar and its context menu, so it can add items.
#define WM_SEC_EXTENDCONTEXTMENU 0x38FF

class SECControlBarInfo;

// The gripper of a docked bar: across a bar docked at the top or bottom
// (horizontal) and down one docked left or right (vertical), a margin, a
// grip, a gap, a second grip and a margin; the grips stay `m_nInset`
// pixels from the bar's long edges. It also keeps the tips of the
// gripper's close and expand buttons.
class SECGripperInfo : public CObject {
    DECLARE_DYNAMIC(SECGripperInfo)

public:
    SECGripperInfo();

    // The gripper's width on a bar docked at the top or bottom, and its
    // height on one docked left or right: the sums of the metrics.
    virtual int GetHorzSize() const;
    virtual int GetVertSize() const;

    // Left margin, first grip, gap, second grip, right margin.
    int m_horz[5] = {4, 3, 1, 3, 6};
    int m_vert[5] = {4, 3, 1, 3, 6};
    int m_nInset = 3;
    CString m_strCloseTip;     // "Hide docked window"
    CString m_strExpandTip;    // "Expand docked window"
    CString m_strContractTip;  // "Contract docked window"
};

class SECControlBar : public CControlBar {
    DECLARE_DYNAMIC(SECControlBar)

public:
    SECControlBar();
    ~SECControlBar() override;

    // Where every remembered size starts.
    static const int defaultWidth = 300;
    static const int defaultHeight = 180;

    // Create: the bar's window of the framework's control-bar class, with
    // an empty rectangle. CreateEx: of class `className` (the framework's
    // when null) at `rect`. Both keep the bar style bits of `style` (the
    // rest are window styles) and `exStyle`, take the child layout list
    // with CBRS_EX_PROPORTIONAL, start all three remembered sizes at the
    // defaults and enable tool tips. FALSE when the window cannot be made.
    virtual BOOL Create(CWnd* parent, LPCSTR windowName, DWORD style, DWORD exStyle, UINT id,
                        CCreateContext* context = nullptr);
    virtual BOOL CreateEx(LPCSTR className, LPCSTR windowName, UINT id, DWORD style, DWORD exStyle,
                          const RECT& rect, CWnd* parent, CCreateContext* context = nullptr);
    // The window's own creation stays at hand for bars with a class of their own.
    using CWnd::Create;
    using CWnd::CreateEx;

    DWORD GetExBarStyle() const { return m_dwExStyle; }
    // Stores the word; with `recalc` and a change the bar is laid out again.
    // A floating bar's frame takes the four-side frame with
    // CBRS_EX_FIXEDFRAME, the sizing frame without it (neither moved nor
    // sized).
    virtual void SetExBarStyle(DWORD exStyle, BOOL recalc = TRUE);
    void ModifyExBarStyle(DWORD remove, DWORD add, BOOL recalc = TRUE) {
        SetExBarStyle((m_dwExStyle & ~remove) | add, recalc);
    }

    // The horizontal docked size when `horz`, else the vertical one.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // With LM_COMMIT stores `length` (scaled by the proportional width when
    // stretched) into the size of the mode's state; answers the docked
    // sizes through CalcFixedLayout, else the floating size.
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // Without CBRS_EX_OWNBORDERS the framework's rule. With it: one pixel
    // per bordered side, then the margins, the gripper taking the leading
    // margin of a docked bar that has one.
    void CalcInsideRect(CRect& rect, BOOL horz) const override;
    // The client rectangle less the gripper of a docked bar and the inset
    // of 3 along its other edges; else, with CBRS_EX_MARGINS, less the
    // margins.
    virtual void GetInsideRect(CRect& rect) const;
    // Child windows first; then, on a docked bar, the gripper's close and
    // expand buttons with their tips.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The borders on the client rectangle, then the redraw window (if any)
    // painted again with all its children.
    void DoPaint(CDC* dc) override;
    // A child window (or null) repainted after each DoPaint: a window whose
    // drawing depends on the bar's.
    void SetRedrawWindow(HWND wnd) { m_hWndRedraw = wnd; }
    HWND GetRedrawWindow() const { return m_hWndRedraw; }

    CDockContext* CreateDockContext() override;
    // Own borders: one line per bordered side, then the gripper. Otherwise
    // a line per bordered side (face-coloured unless CBRS_EX_SHADOWBORDERS)
    // with a light line inside it for CBRS_BORDER_3D.
    void DrawBorders(CDC* dc, CRect& rect) override;
    // The gripper of a docked bar in `rect` (window coordinates): its
    // buttons at the start of the strip, then two grips.
    virtual void DrawGripper(CDC* dc, const CRect& rect);
    // Moves the leading edge of `rect` in by the gripper: its left edge on
    // a horizontal bar, its top on a vertical one.
    virtual void AddGripperSize(CRect& rect, BOOL horz) const;
    // The gripper's buttons: each placer takes its 11-pixel button from
    // the start of the gripper strip `strip` (its top on a horizontal bar,
    // its right end on a vertical one), shrinks the strip past it and
    // draws the button (down while it is pressed).
    virtual void PlaceCloseButton(CDC* dc, CRect& strip, BOOL horz);
    virtual void DrawCloseButtonPressed(CDC* dc);
    virtual void DrawCloseButton(CDC* dc);
    virtual void PlaceExpandButton(CDC* dc, CRect& strip, BOOL horz);
    virtual void DrawExpandButtonPressed(CDC* dc);
    virtual void DrawExpandButton(CDC* dc);
    // Asks the dock bar whether the bar may expand (it is not the only bar
    // of its row with more than the smallest share) and whether the button
    // is enabled (the bar shares its row); keeps the orientation.
    virtual void UpdateExpandState(BOOL horz);
    BOOL IsExpandable() const { return m_bExpandable; }
    BOOL IsExpandEnabled() const { return m_bExpandEnabled; }
    const SECGripperInfo& GetGripperInfo() const { return m_gripper; }
    // The bar's saved state (see SECDockState.h): its id, visibility,
    // place in its dock bar, sizes, styles, docking sides, class, caption
    // and its kind's own data go into `info`; SetBarInfoEx takes the sizes,
    // docking sides and the kind's data back (the dock state places it).
    virtual void GetBarInfoEx(SECControlBarInfo* info);
    virtual void SetBarInfoEx(SECControlBarInfo* info, CFrameWnd* frame);
    // Empty hooks for derived bars: their own saved state, and notices of
    // being docked, floated or floated as an MDI child, each of which runs
    // its begin hook, then its end hook.
    virtual void OnSaveBarInfoEx(SECControlBarInfo*) {}
    virtual void OnLoadBarInfoEx(SECControlBarInfo*, CFrameWnd*) {}
    virtual void OnBarDock() { OnBarBeginDock(); OnBarEndDock(); }
    virtual void OnBarBeginDock() {}
    virtual void OnBarEndDock() {}
    virtual void OnBarFloat() { OnBarBeginFloat(); OnBarEndFloat(); }
    virtual void OnBarBeginFloat() {}
    virtual void OnBarEndFloat() {}
    virtual void OnBarMDIFloat() { OnBarBeginMDIFloat(); OnBarEndMDIFloat(); }
    virtual void OnBarBeginMDIFloat() {}
    virtual void OnBarEndMDIFloat() {}
    // Items the bar adds to its context menu.
    virtual void OnExtendContextMenu(CMenu*) {}
    virtual BOOL CanClose() const { return TRUE; }
    virtual BOOL CanExpand() const { return TRUE; }
    // The bar lays its contents out anew for each length it is given (the
    // toolbars wrap their buttons): a dock bar gives it its length on every
    // layout, so that what it shows fits the size it takes.
    virtual BOOL LaysOutContents() const { return FALSE; }
    // The close and expand buttons (window coordinates; empty when not shown).
    const CRect& GetCloseButtonRect() const { return m_rectClose; }
    const CRect& GetExpandButtonRect() const { return m_rectExpand; }
    // The dock bar of a toolkit frame side holding the bar, or null.
    class SECDockBar* GetToolkitDockBar() const;

    CSize m_szHorzDocked{defaultWidth, defaultHeight};
    CSize m_szVertDocked{defaultWidth, defaultHeight};
    CSize m_szFloat{defaultWidth, defaultHeight};
    float m_fProportionalWidth = 1.0f;
    // The margins of CBRS_EX_MARGINS.
    CRect m_rectMargins{10, 10, 10, 10};

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnAllowDocking();
    afx_msg void OnHideBar();

    // The sides docking was allowed on before the context menu turned it off.
    DWORD m_dwSavedDockStyle = 0;

protected:
    // Bars that measure themselves by their contents (the toolbars) keep
    // one committed size per dock state, stale until measured again.
    void MarkSizesStale() { m_bHorzSizeStale = m_bVertSizeStale = m_bFloatSizeStale = TRUE; }
    // The size `mode` asks for (LM_HORZDOCK, LM_VERTDOCK or LM_MRUWIDTH)
    // must be measured again.
    BOOL IsSizeStale(DWORD mode) const {
        return ((mode & LM_HORZDOCK) && m_bHorzSizeStale) || ((mode & LM_VERTDOCK) && m_bVertSizeStale) ||
               ((mode & LM_MRUWIDTH) && m_bFloatSizeStale);
    }
    // Keeps a measured size as the one of `mode`'s dock state (floating
    // without LM_LENGTHY, also as the most recent width); no longer stale.
    void RememberSize(DWORD mode, CSize size);
    // What such a bar's remembered sizes answer by themselves: every
    // question that commits nothing, and the commit of a docked bar's
    // thickness (across its row).
    static BOOL IsAnsweredBySizes(DWORD mode) {
        return !(mode & LM_COMMIT) || ((mode & LM_HORZDOCK) && (mode & LM_LENGTHY)) ||
               ((mode & LM_VERTDOCK) && !(mode & LM_LENGTHY));
    }

    BOOL HasDockedGripper() const {
        return (m_dwExStyle & CBRS_EX_GRIPPER) != 0 && !IsFloating();
    }
    // A client point in window coordinates (where the gripper is drawn).
    CPoint ClientToWindow(CPoint point) const;
    void RedrawGripper();
    // The expand button as its state shows it, `pressed` or not.
    void DrawExpandButtonAs(CDC* dc, BOOL pressed);
    // The lines of the bordered sides, taken off `rect`.
    void DrawEdgeLines(CDC* dc, CRect& rect);

    // With CBRS_EX_PROPORTIONAL: the inside rectangle and every child
    // window's place in it when the list was taken; a resize scales them.
    struct ChildLayout {
        CRect inside;
        std::vector<std::pair<HWND, CRect>> children;
    };
    void TakeChildLayout();
    // Moves the children for the inside rectangle now.
    void LayoutChildren();

    DWORD m_dwExStyle = 0;
    std::unique_ptr<ChildLayout> m_pChildLayout;
    HWND m_hWndRedraw = nullptr;
    SECGripperInfo m_gripper;
    CRect m_rectClose;
    CRect m_rectExpand;
    BOOL m_bClosePressed = FALSE;
    BOOL m_bExpandPressed = FALSE;
    BOOL m_bExpandEnabled = TRUE;
    BOOL m_bExpandable = TRUE;
    BOOL m_bExpandHorz = TRUE;
    BOOL m_bHorzSizeStale = TRUE;
    BOOL m_bVertSizeStale = TRUE;
    BOOL m_bFloatSizeStale = TRUE;

    DECLARE_MESSAGE_MAP()
};
