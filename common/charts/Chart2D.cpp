/*
 * Wraps one chart of the 2D library in a window. Create makes the window, then the chart, and
 * attaches them; the destructor undoes both.
 */
#include "common/charts/Chart2D.h"

IMPLEMENT_DYNAMIC(CChart2D, CWnd)

CChart2D::~CChart2D() {
    // The window goes before the chart attached to it.
    DestroyWindow();
    if (chart) ZelDestroy(chart);
}

BOOL CChart2D::Create(LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(ZEL2D_WINDOW_CLASS, windowName, style, rect, parent, id)) return FALSE;
    chart = ZelCreate();
    if (!chart) return FALSE;
    ZelAttachWindow(chart, m_hWnd);
    return TRUE;
}

BOOL CChart2D::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
