// SECMenuBarFeature: the frame plug-in of a menu bar. It hands the frame's
// keyboard, menu-loop and activation messages and the bar's notifications
// to its SECMenuBarMessages part (see MenuBarMessages.h), and (as a
// bitmap-menu plug-in) draws the pop-ups it opens with the commands' images.
#pragma once

#include <windows.h>

#include "BmpMenuPlugIn.h"
#include "MenuBarMessages.h"

class SECMenuBar;

class SECMenuBarFeature : public SECBmpMenuPlugIn, public SECMenuBarMessages {
    DECLARE_DYNAMIC(SECMenuBarFeature)

public:
    explicit SECMenuBarFeature(SECMenuBar* bar);
    ~SECMenuBarFeature() override;

    void UnPlug() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HWND GetFrame() const override { return m_hWnd; }

protected:
    afx_msg LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuProdMsg(WPARAM wParam, LPARAM lParam);
    // A pop-up's loop starts: the pop-up-start message.
    afx_msg LRESULT OnEnterMenuLoopMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMenuBarNotify(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnSysCommandMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuSelectMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
