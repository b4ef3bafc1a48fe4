/*
 * Connects a frame's messages to the menu-bar logic. The message map sends pop-up initialisation,
 * the menu-open requests, the start of a menu loop, the bar's notifications, system commands,
 * activation and selection changes to small handlers. Each handler unpacks WPARAM/LPARAM and calls
 * the matching SECMenuBarMessages method, and sets m_bHandled when that part took the message.
 * Construction links the feature to the bar and shares the bar's image manager. Destruction and
 * unplugging both cancel menu mode first.
 */
#include "MenuBarFeature.h"

#include "MenuBar.h"

IMPLEMENT_DYNAMIC(SECMenuBarFeature, SECBmpMenuPlugIn)

BEGIN_MESSAGE_MAP(SECMenuBarFeature, SECBmpMenuPlugIn)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
    ON_REGISTERED_MESSAGE(WM_SEC_MENUPROD, OnMenuProdMsg)
    ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoopMsg)
    ON_NOTIFY_EX_RANGE(static_cast<UINT>(SEC_MBN_SHOWPOPUP), 0, 0xFFFF, OnMenuBarNotify)
    ON_NOTIFY_EX_RANGE(static_cast<UINT>(SEC_MBN_POPUPPRESSED), 0, 0xFFFF, OnMenuBarNotify)
    ON_NOTIFY_EX_RANGE(static_cast<UINT>(SEC_MBN_ENTERMENUMODE), 0, 0xFFFF, OnMenuBarNotify)
    ON_NOTIFY_EX_RANGE(static_cast<UINT>(SEC_MBN_EXITMENUMODE), 0, 0xFFFF, OnMenuBarNotify)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMsg)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMsg)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelectMsg)
END_MESSAGE_MAP()

SECMenuBarFeature::SECMenuBarFeature(SECMenuBar* bar) : SECMenuBarMessages(bar) {
    // A null bar makes no link, and the SECMenuBarMessages methods, which test m_pBar, then do
    // nothing.
    if (m_pBar != nullptr) {
        m_pBar->SetFeature(this);
        SetBmpMgr(m_pBar->GetBmpMgr());  // the pop-ups show the bar's images
    }
}

SECMenuBarFeature::~SECMenuBarFeature() {
    // Menu mode and the thread's keyboard hooks end while the bar link still stands.
    CancelMenu();
    if (m_pBar != nullptr) m_pBar->SetFeature(nullptr);
}

void SECMenuBarFeature::UnPlug() {
    CancelMenu();
    SECBmpMenuPlugIn::UnPlug();
}

// Messages are looked at only while this plug-in is attached to a frame.
BOOL SECMenuBarFeature::PreTranslateMessage(MSG* msg) { return m_bAttached && PreTranslate(msg); }

LRESULT SECMenuBarFeature::OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam) {
    SECBmpMenuPlugIn::OnInitMenuPopup(wParam, lParam);
    // For WM_INITMENUPOPUP the low word of lParam is the pop-up's position and the high word is
    // nonzero for a window (system) menu.
    SECMenuBarMessages::OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
    return 0;
}

LRESULT SECMenuBarFeature::OnMenuProdMsg(WPARAM index, LPARAM request) {
    // The request is this plug-in's own message, so it counts as handled even when OnMenuProd
    // drops it as stale.
    m_bHandled = TRUE;
    OnMenuProd(index, request);
    return 0;
}

LRESULT SECMenuBarFeature::OnEnterMenuLoopMsg(WPARAM, LPARAM) {
    // The frame goes on to handle the message as well.
    OnPopupStarted();
    return 0;
}

BOOL SECMenuBarFeature::OnMenuBarNotify(UINT, NMHDR* header, LRESULT*) {
    // The bar's notifications carry the whole record.
    if (!OnMenuNotify(*reinterpret_cast<const SECBtnNotify*>(header))) return FALSE;
    m_bHandled = TRUE;
    return TRUE;
}

LRESULT SECMenuBarFeature::OnSysCommandMsg(WPARAM command, LPARAM lParam) {
    // Only SC_KEYMENU with a known mnemonic, space or "-", and the mouse-menu command are taken;
    // other commands go on to the frame.
    if (SECMenuBarMessages::OnSysCommand(command, lParam)) m_bHandled = TRUE;
    return 0;
}

LRESULT SECMenuBarFeature::OnMenuSelectMsg(WPARAM wParam, LPARAM lParam) {
    // The frame goes on to handle the message as well.
    SECMenuBarMessages::OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
    return 0;
}

LRESULT SECMenuBarFeature::OnNcActivateMsg(WPARAM active, LPARAM) {
    // Losing activation leaves menu mode.
    SECMenuBarMessages::OnNcActivate(active != 0);
    return 0;
}
