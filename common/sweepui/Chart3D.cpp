/*
 * Binds a 3D chart of the chart library to an MFC child window: the window is made first, then the
 * chart.
 */
#include "common/sweepui/Chart3D.h"

IMPLEMENT_DYNAMIC(CChart3D, CWnd)

CChart3D::~CChart3D() {
    DestroyWindow();
    if (chart) Zel3dDestroy(chart);
}

BOOL CChart3D::Create(LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create("ZelChart3D8", windowName, style, rect, parent, id)) return FALSE;
    chart = Zel3dCreate();
    if (!chart) return FALSE;
    // This needs the window handle, so it can only follow CWnd::Create.
    Zel3dAttachWindow(chart, m_hWnd);
    return TRUE;
}

BOOL CChart3D::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
