/*
 * Builds the menu bar's buttons from a Windows menu and passes the bar's menu events on to its
 * frame plug-in as WM_NOTIFY messages. SwitchMenu looks the menu up through the docking frame's
 * GetMenuForId, reloads the buttons only when the menu changed or the bar is empty, then re-lays
 * out the frame. The MDI form adds caption buttons at both ends while the active child is
 * maximised, and ResetMDIButtons rebuilds only when that state flips.
 */
#include "MenuBar.h"

#include "DocTemplateUtils.h"
#include "FrameFeatures.h"
#include "MDIFrame.h"
#include "MDIFrameWnd.h"
#include "MenuBarFeature.h"
#include "WinApp.h"
#include "Workbook.h"

IMPLEMENT_DYNCREATE(SECMenuBar, SECCustomToolBar)
IMPLEMENT_DYNCREATE(SECMDIMenuBar, SECMenuBar)

SECMenuBar::SECMenuBar() { m_dwExStyle |= SEC_BAR_FLAT; }

BOOL SECMenuBar::Create(CWnd* parent, DWORD style, UINT id, LPCSTR title) {
    if (!SECCustomToolBar::Create(parent, style, id, title)) return FALSE;
    // A menu given before the window existed is loaded now; LoadMenu only stores it while there is
    // no window.
    if (m_hMenu != nullptr) LoadMenu(m_hMenu);
    return TRUE;
}

HMENU SECMenuBar::MenuForId(UINT id) const {
    // Null when the docking frame isn't a feature host.
    auto* frame = dynamic_cast<SECFrameFeatureHost*>(GetDockingFrame());
    return frame != nullptr ? frame->GetMenuForId(id) : nullptr;
}

void SECMenuBar::LoadMenu(HMENU menu) {
    m_hMenu = menu;
    if (m_hWnd == nullptr) return;
    RemoveAllButtons();
    // Cached so ResetMDIButtons can tell when the state changes.
    m_bMDIButtons = ShowsMDIButtons();
    if (m_bMDIButtons) m_buttons.push_back(CreateButtonOfClass(SECCapMenuBtn::buttonClass, nullptr));
    const int count = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        // Zero-filled so a failed GetMenuStringA leaves an empty string; longer names are cut at
        // 255 characters.
        char text[256] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const SECTBMenuBtn::MenuData data{menu, i, text, ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION)};
        m_buttons.push_back(CreateButtonOfClass(SECTBMenuBtn::buttonClass, &data));
    }
    // With caption buttons, index 0 is the icon, the menu items follow, and the caption buttons
    // come last.
    if (m_bMDIButtons) m_buttons.push_back(CreateButtonOfClass(SECBtnCaption::buttonClass, nullptr));
    Invalidate();
}

int SECMenuBar::FindMnemonic(char letter) const {
    // A zero letter never matches.
    if (letter == 0) return -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const SECStdBtn* button = GetButton(i);
        // Only menu buttons take part, and the first match wins.
        if (button->m_nType == SEC_BTN_MENU && static_cast<const SECTBMenuBtn*>(button)->m_cMnemonic == letter)
            return i;
    }
    return -1;
}

BOOL SECMenuBar::SwitchMenu(UINT menuId) {
    HMENU menu = MenuForId(menuId);
    if (menu == nullptr && menuId == SECMDIFrameWnd::kFloatingChildResource) {
        // The host child of a floating bar has no menu of its own.
        auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        menuId = SECDocTemplateUtils().GetFrameResourceId(main != nullptr ? main : GetDockingFrame());
        menu = MenuForId(menuId);
    }
    if (menu == nullptr) return FALSE;
    m_nMenuId = menuId;
    // The same menu is reloaded only when the bar has no buttons.
    if (menu != m_hMenu || GetButtonCount() == 0) LoadMenu(menu);
    CFrameWnd* frame = GetDockingFrame();
    auto* workbook = dynamic_cast<SECWorkbook*>(frame);
    if (workbook != nullptr && workbook->IsWorkbookMode()) {
        // A workbook's sheets keep their places until the next idle layout.
        Invalidate();
        workbook->DelayRecalcLayout();
    } else if (frame != nullptr) {
        frame->RecalcLayout();
    }
    return TRUE;
}

SECWndPlugIn* SECMenuBar::CreateFramePlugIn() { return new SECMenuBarFeature(this); }

LRESULT SECMenuBar::NotifyMenu(int code, int index) {
    HWND owner = GetNotifyOwner();
    if (owner == nullptr) return 0;
    // Zero-initialised, so iItem, wValue and lValue stay 0 for an index out of range, and the last
    // two also for a button that isn't a menu button.
    SECBtnNotify notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = GetBarId();
    notify.hdr.code = static_cast<UINT>(code);
    notify.nIndex = index;
    if (index >= 0 && index < GetButtonCount()) {
        const SECStdBtn* button = GetButton(index);
        notify.iItem = static_cast<int>(button->m_nID);
        if (button->m_nType == SEC_BTN_MENU) {
            const auto* menuButton = static_cast<const SECTBMenuBtn*>(button);
            notify.wValue = reinterpret_cast<WPARAM>(menuButton->m_hMenu);
            notify.lValue = menuButton->m_nSubMenu;
        }
    }
    // Sent, not posted; the plug-in's reply is returned.
    return ::SendMessageA(owner, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

void SECMenuBar::ShowButtonMenu(SECStdBtn* button) {
    const int index = IndexOfButton(button);
    // Without a plug-in, or for a button not in the bar, the toolbar's own handling applies.
    if (m_pFeature == nullptr || index < 0) {
        SECCustomToolBar::ShowButtonMenu(button);
        return;
    }
    // The button GetMenuButton reports gets SEC_MBN_POPUPPRESSED; any other button gets
    // SEC_MBN_SHOWPOPUP.
    NotifyMenu(index == GetMenuButton() ? SEC_MBN_POPUPPRESSED : SEC_MBN_SHOWPOPUP, index);
}

void SECMenuBar::EnterMenuModeAt(int index) {
    // Read before the base call, so only a real entry into menu mode is notified, not a move
    // within it.
    const BOOL entering = !IsMenuMode();
    SECCustomToolBar::EnterMenuModeAt(index);
    if (entering) NotifyMenu(SEC_MBN_ENTERMENUMODE, index);
}

void SECMenuBar::ExitMenuMode() {
    // Likewise, only a real exit is notified.
    const BOOL leaving = IsMenuMode();
    SECCustomToolBar::ExitMenuMode();
    if (leaving) NotifyMenu(SEC_MBN_EXITMENUMODE, -1);
}

// --- the MDI frame's menu bar ------------------------------------------------

BOOL SECMDIMenuBar::ShowsMDIButtons() const {
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
    BOOL maximized = FALSE;
    // Goes through the virtual MDIGetActive, so on an SECMDIFrameWnd an active floating child
    // counts as not maximised.
    return static_cast<CMDIFrameWnd*>(frame)->MDIGetActive(&maximized) != nullptr && maximized;
}

BOOL SECMDIMenuBar::ResetMDIButtons() {
    // Rebuilds only when the state flips; TRUE tells callers to re-lay out.
    if (ShowsMDIButtons() == m_bMDIButtons) return FALSE;
    LoadMenu(m_hMenu);
    return TRUE;
}
