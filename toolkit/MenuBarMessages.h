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
// event (wParam: the menu button's index; lParam: the request's number
// times 2, plus 1 when by keyboard). A request posted before a pop-up
// started is stale and ignored.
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
    // The system menu of the maximised child whose icon is menu button
    // `index`, below the icon; the chosen command goes to the child.
    virtual void OnSysMenuIconClick(int index);
    // The frame whose menus the bar shows.
    virtual HWND GetFrame() const = 0;
    // Tracks the pop-up of menu button `index` (the child's system menu for
    // its icon), then of the neighbours the user moves to; returns when the
    // last pop-up closes.
    virtual void TrackButtonPopup(int index, BOOL byKeyboard);
    // The frame's system menu below its icon; the chosen command is posted
    // as WM_SYSCOMMAND.
    virtual void TrackSystemMenu();
    virtual void SetFilterHook(BOOL on);
    virtual void SetKeyboardHooks(BOOL on);
    // A message of the frame's loop before it is dispatched: TRUE when the
    // menu bar took it.
    virtual BOOL PreTranslate(MSG* msg);
    // A pop-up started (WM_ENTERMENULOOP): the menu requests posted before
    // it are stale.
    virtual void OnPopupStarted();
    // "WM_SEC_MENUPROD": the pop-up of menu button `index`, unless the
    // request is stale.
    virtual void OnMenuProd(WPARAM index, LPARAM request);
    // A notification of the bar; TRUE when it was one of the menu bar's. A
    // menu button pressed (with its pop-up open or not) shows its pop-up;
    // while another button's pop-up is tracked, that one closes first.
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
    // Posts WM_SEC_MENUPROD for menu button `index`.
    void PostMenuProd(int index, BOOL byKeyboard);
    // Asks for the pop-up of menu button `index` (-1: the frame's system
    // menu): at once, or after the pop-up tracked now has closed.
    void ShowPopup(int index);
    // Opens the menu of a mnemonic; FALSE when no menu has it.
    BOOL OpenByMnemonic(char letter);
    // The steps of the thread's hooks for this loop.
    BOOL OnMenuModeKey(WPARAM key, LPARAM flags);
    void OnMenuModeMouse(WPARAM message);
    BOOL OnPopupMessage(MSG* msg);
    // While the maximised child's system menu is open below its icon, a
    // click on the icon closes it (and goes no further, or the icon would
    // open it again); a double click also runs the menu's default command.
    BOOL OnChildIconClick(const MSG& msg);

    SECMenuBar* m_pBar;
    BOOL m_bOpenedByKeyboard = FALSE;
    BOOL m_bAltConsumed = FALSE;
    // A pop-up was left with Left (-1) or Right (+1).
    int m_nMoveDirection = 0;

private:
    friend struct SECMenuLoopHooks;

    BOOL m_bAltDown = FALSE;
    BOOL m_bTracking = FALSE;
    // The menu button whose pop-up replaces the open one once it closes
    // (the mouse moved onto it, or it was pressed), or kNoMove.
    static const int kNoMove = -2;
    int m_nMoveTo = kNoMove;
    // Requests posted, and the last of them posted before a pop-up started.
    UINT m_nRequestsPosted = 0;
    UINT m_nStaleRequests = 0;
    // The open menus, from the menu button's pop-up to the one holding the
    // selection, and whether the selected item opens a sub-menu.
    std::vector<HMENU> m_menuPath;
    BOOL m_bSelectionOpensPopup = FALSE;
    POINT m_lastMouse{-1, -1};
};
