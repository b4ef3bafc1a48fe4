// SECMenuBarMessages: turns a frame's keyboard, mouse and menu-loop events
// into menu-bar actions. The frame's menu-bar plug-in (SECMenuBarFeature)
// hands it the frame's messages and the bar's notifications.
//
// Keyboard: Alt pressed and released alone enters menu mode on the first
// menu (a second Alt leaves it); Alt with a letter opens the menu of that
// mnemonic; in menu mode Left and Right move between the menus, Down or
// Enter opens one, a letter opens the menu of that mnemonic and Escape
// leaves; while a pop-up is open Left and Right move to the neighbouring
// menu's pop-up, and past the last menu to the frame's system menu; Alt
// with space or "-" opens the system menu. A click anywhere leaves menu
// mode; deactivating the frame too.
//
// The bar tells of menu mode starting and ending (SEC_MBN_ENTERMENUMODE,
// SEC_MBN_EXITMENUMODE), which puts the keyboard and mouse hooks on and
// off, and asks for the pop-up of a pressed menu button
// (SEC_MBN_SHOWPOPUP).
//
// One menu loop runs at a time on each thread: its hooks (keyboard and
// mouse in menu mode, the menu message filter while a pop-up is tracked)
// are that thread's, and belong to the SECMenuBarMessages that runs it.
#pragma once

#include <windows.h>

#include <vector>

class SECMenuBar;
struct SECBtnNotify;

// "WM_SEC_MENUPROD": posted to the frame to open a menu after the current
// event (wParam: the menu button's index; lParam: 1 when by keyboard).
extern const UINT WM_SEC_MENUPROD;

class SECMenuBarMessages {
public:
    explicit SECMenuBarMessages(SECMenuBar* bar);
    virtual ~SECMenuBarMessages();
    SECMenuBarMessages(const SECMenuBarMessages&) = delete;
    SECMenuBarMessages& operator=(const SECMenuBarMessages&) = delete;

    // In menu mode: the next menu button in `direction` (+1 or -1, wrapping
    // round) becomes the hot one.
    virtual void ProdMenu(int direction);
    // Leaves menu mode.
    virtual void CancelMenu();
    // The bar shows the menu of `menuId`; FALSE when it has none.
    virtual BOOL SwitchMenu(UINT menuId);
    // Opens the pop-up of the hot menu button, as from the keyboard.
    virtual void OpenCurrent();
    // The mouse at `screen` while a pop-up is open: over another menu
    // button, that button's pop-up replaces the open one.
    virtual BOOL HotTrackAt(POINT screen);
    virtual void SetAltConsumed(BOOL consumed) { m_bAltConsumed = consumed; }
    // Pressed on the system-menu icon of a maximised child (a menu button
    // without a menu of the frame's): its system menu.
    virtual void OnSysMenuIconClick(int index);
    // The frame whose menus the bar shows.
    virtual HWND GetFrame() const = 0;
    // Tracks the pop-up of menu button `index`, then of the neighbours the
    // user moves to; returns when the last pop-up closes.
    virtual void TrackButtonPopup(int index, BOOL byKeyboard);
    // The frame's system menu below its icon; the chosen command is posted
    // as WM_SYSCOMMAND.
    virtual void TrackSystemMenu();
    virtual void SetFilterHook(BOOL on);
    virtual void SetKeyboardHooks(BOOL on);
    // A message of the frame's loop before it is dispatched: TRUE when the
    // menu bar took it.
    virtual BOOL PreTranslate(MSG* msg);
    // "WM_SEC_MENUPROD": the pop-up of menu button `index`.
    virtual void OnMenuProd(int index, BOOL byKeyboard);
    // A notification of the bar; TRUE when it was one of the menu bar's.
    virtual BOOL OnMenuNotify(const SECBtnNotify& notify);
    // A pop-up opens (after its items are ready).
    virtual void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
    // WM_SYSCOMMAND; TRUE when the menu bar took it.
    virtual BOOL OnSysCommand(WPARAM command, LPARAM lParam);
    virtual void OnNcActivate(BOOL active);
    // WM_MENUSELECT: which menu holds the selection, and whether the item
    // opens a sub-menu (the arrows act on it).
    virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);

    SECMenuBar* GetMenuBar() const { return m_pBar; }
    BOOL IsTrackingPopup() const { return m_bTracking; }

protected:
    // Menu mode on the menu button `index`.
    void EnterMenuMode(int index);
    // Opens the menu of a mnemonic; FALSE when no menu has it.
    BOOL OpenByMnemonic(char letter);
    // The steps of the thread's hooks for this loop.
    BOOL OnMenuModeKey(WPARAM key, LPARAM flags);
    void OnMenuModeMouse(WPARAM message);
    BOOL OnPopupMessage(MSG* msg);

    SECMenuBar* m_pBar;
    BOOL m_bOpenedByKeyboard = FALSE;
    BOOL m_bAltConsumed = FALSE;
    // A pop-up was left with Left (-1) or Right (+1).
    int m_nMoveDirection = 0;

private:
    friend struct SECMenuLoopHooks;

    BOOL m_bAltDown = FALSE;
    BOOL m_bTracking = FALSE;
    // The mouse moved onto another menu button.
    int m_nMoveTo = -1;
    // The open menus, from the menu button's pop-up to the one holding the
    // selection, and whether the selected item opens a sub-menu.
    std::vector<HMENU> m_menuPath;
    BOOL m_bSelectionOpensPopup = FALSE;
    POINT m_lastMouse{-1, -1};
};
