// SECDockContext: the toolkit's drag-and-dock tracker. On the framework's
// tracker it tells the user in the status bar that Ctrl keeps the bar
// floating while a move lasts, keeps a resized floating bar between the
// smallest floating frame and the screen, and keeps a bar's share of its
// row across floating and docking again. Over a toolkit dock bar the
// outline shows where in its rows the bar would land (SECDockBar::
// CalcDropOutline), kept here from one mouse move to the next.
#pragma once

#include <windows.h>

#include "DockContext.h"

class SECDockContext : public CDockContext {
public:
    explicit SECDockContext(CControlBar* bar);

    void StartDrag(CPoint point) override;
    void Stretch(CPoint point) override;
    void ToggleDocking() override;
    void DrawFocusRect(BOOL remove = FALSE) override;

    // The drop outline of the last mouse move over a toolkit dock bar: the
    // row it was for (-1: none, the outline floats), the outline and the
    // mouse point (screen).
    int m_nDropRow = -1;
    CRect m_rectDropOutline;
    CPoint m_ptDropPoint;

    // The floating size limits (read once).
    CSize m_sizeMinFloat;
    CSize m_sizeMaxFloat;
    // The share the bar had when it was last docked.
    float m_fSavedProportionalWidth = 1.0f;

protected:
    CRect DockOutline(DWORD side) override;
    // Shows prompt `id` in the dock site's status bar.
    void ShowPrompt(UINT id);
};
