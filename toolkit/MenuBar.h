// SECMenuBar: a customisable toolbar that shows a frame's menu as buttons
// in place of the system menu bar, one SECTBMenuBtn per top-level item.
// SECMDIMenuBar, the MDI frame's form, also shows a maximised child's icon
// first (SECCapMenuBtn, its system menu) and its minimise, restore and
// close buttons last (SECBtnCaption).
//
//   SECMDIMenuBar menuBar;              // a member of the frame
//   frame->SetMenuBar(&menuBar);        // before LoadFrame
//   // in the frame's OnCreate:
//   menuBar.Create(this);
//
// The frame finds each menu by id (SECMenuBarLink::SwitchMenu) and each
// pop-up through WM_SECGETMENU; the keyboard (Alt, mnemonics, arrows,
// Escape) and the pop-ups are handled by the bar's frame plug-in,
// SECMenuBarFeature, which the frame asks for at its creation. The bar
// tells the plug-in what happens to it through WM_NOTIFY (an SECBtnNotify:
// nIndex the menu button, wValue its menu, lValue its sub-menu index).
#pragma once

#include <windows.h>

#include "CustomToolBar.h"
#include "MenuBarLink.h"

class SECMenuBarFeature;

// The menu bar's notifications to its frame plug-in.
enum : int {
    SEC_MBN_SHOWPOPUP = -2120,       // show the pop-up of menu button nIndex (-1: the system menu)
    SEC_MBN_POPUPPRESSED = -2121,    // the menu button was pressed while its pop-up is open
    SEC_MBN_ENTERMENUMODE = -2122,   // menu mode entered
    SEC_MBN_EXITMENUMODE = -2123,    // menu mode left
};

class SECMenuBar : public SECCustomToolBar, public SECMenuBarLink {
    DECLARE_DYNCREATE(SECMenuBar)

public:
    SECMenuBar();

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = SEC_IDW_MENUBAR,
                LPCSTR title = nullptr) override;

    // Fills the buttons from `menu` (not owned).
    virtual void LoadMenu(HMENU menu);
    // The menu button whose mnemonic is `letter` (lower case), or -1.
    int FindMnemonic(char letter) const;

    // SECMenuBarLink. SwitchMenu: a menu id the frame does not know shows
    // nothing new, except the one of a bar's floating host child (which
    // has no menu): that shows the application's main menu.
    CControlBar* GetMenuBarWnd() override { return this; }
    BOOL SwitchMenu(UINT menuId) override;
    UINT GetMenuId() const override { return m_nMenuId; }
    BOOL ResetMDIButtons() override { return FALSE; }
    SECWndPlugIn* CreateFramePlugIn() override;

    // A press on a menu button asks the plug-in for its pop-up.
    void ShowButtonMenu(SECStdBtn* button) override;
    // Entering and leaving menu mode are told to the plug-in.
    void EnterMenuModeAt(int index) override;
    void ExitMenuMode() override;
    void SetFeature(SECMenuBarFeature* feature) { m_pFeature = feature; }
    HMENU GetMenu() const { return m_hMenu; }

protected:
    // Sends notification `code` for menu button `index` (-1: none) to the
    // bar's owner, where the frame's plug-in takes it.
    LRESULT NotifyMenu(int code, int index);
    // The frame's menu of an id (its menu-bar menu, a template's menu or
    // one kept by id).
    HMENU MenuForId(UINT id) const;
    // The bar shows the maximised child's icon and caption buttons.
    virtual BOOL ShowsMDIButtons() const { return FALSE; }

    HMENU m_hMenu = nullptr;
    UINT m_nMenuId = 0;
    BOOL m_bMDIButtons = FALSE;
    SECMenuBarFeature* m_pFeature = nullptr;
};

class SECMDIMenuBar : public SECMenuBar {
    DECLARE_DYNCREATE(SECMDIMenuBar)

public:
    BOOL ResetMDIButtons() override;

protected:
    BOOL ShowsMDIButtons() const override;
};
