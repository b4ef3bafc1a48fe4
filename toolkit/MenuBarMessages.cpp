/*
 * Runs the menu bar's keyboard behaviour and its chain of pop-ups with thread hooks and the
 * system's pop-up tracking. PreTranslate catches Alt and Alt+letter. The bar's menu-mode
 * notifications turn keyboard and mouse hooks on and off. A request to open a pop-up is posted as
 * WM_SEC_MENUPROD and numbered, so that requests queued before a pop-up started are dropped.
 * TrackButtonPopup calls TrackPopupMenuEx in a loop with a message-filter hook. When that filter
 * or a notification sets m_nMoveTo or m_nMoveDirection and calls EndMenu, the loop opens a
 * neighbouring pop-up. The thread_local t_loop holds the hooks and the instance they call, and all
 * instances on a thread share it.
 */
#include "MenuBarMessages.h"

#include <algorithm>

#include "MenuBar.h"
#include "MenuBarLink.h"
#include "Wnd.h"

// Registered by name, so every window of the session that registers the same string gets the same
// message number.
const UINT WM_SEC_MENUPROD = ::RegisterWindowMessageA("WM_SEC_MENUPROD");

namespace {

// The menu loop of this thread: who runs it and its hooks.
struct MenuLoop {
    // The instance whose handlers the hooks call: set whenever one of its hooks is turned on, and
    // cleared when its loop ends or it is destroyed.
    SECMenuBarMessages* owner = nullptr;
    // Each hook handle is null while that hook is off, so a thread installs each hook at most
    // once.
    HHOOK keyboard = nullptr;
    HHOOK mouse = nullptr;
    HHOOK filter = nullptr;
};
// Per thread, since each hook is installed for the current thread only.
thread_local MenuLoop t_loop;

// The mouse menu of the system-menu area.
constexpr WPARAM kSysCommandMouseMenu = 0xF093;

char LetterOfKey(WPARAM key) {
    // Map type 2 gives the key's unshifted character, or 0 when it has none. The result is
    // lowercased so that mnemonic lookups ignore case.
    char letter[2] = {static_cast<char>(::MapVirtualKeyA(static_cast<UINT>(key), 2 /* MAPVK_VK_TO_CHAR */)), '\0'};
    ::CharLowerBuffA(letter, 1);
    return letter[0];
}

char LowerCase(char letter) {
    // The same lowercasing, for a character that arrives in WM_SYSCHAR or SC_KEYMENU.
    char text[2] = {letter, '\0'};
    ::CharLowerBuffA(text, 1);
    return text[0];
}

// An exception thrown while a hook runs: the loop ends and the user is
// told, as the framework's window procedures do; nothing crosses into the
// system's hook chain.
void EndLoopAfterException() {
    try {
        // CancelMenu may throw as well; that exception is swallowed so that the report below still
        // runs.
        if (t_loop.owner != nullptr) t_loop.owner->CancelMenu();
    } catch (...) {
    }
    AfxReportCaughtException();
}

}  // namespace

// The thread hook procedures of the menu loop.
struct SECMenuLoopHooks {
    static LRESULT CALLBACK Keyboard(int code, WPARAM key, LPARAM flags) {
        try {
            // Returning 1 keeps the key from the focused window. This happens only while the
            // owner's bar is in menu mode and takes the key.
            if (code == HC_ACTION && t_loop.owner != nullptr && t_loop.owner->OnMenuModeKey(key, flags)) return 1;
        } catch (...) {
            EndLoopAfterException();
        }
        // Reached after an exception too, so the hook chain always goes on.
        return ::CallNextHookEx(t_loop.keyboard, code, key, flags);
    }
    static LRESULT CALLBACK Mouse(int code, WPARAM message, LPARAM info) {
        try {
            // Mouse messages are only watched, never swallowed: a click leaves menu mode and still
            // reaches its window.
            if (code == HC_ACTION && t_loop.owner != nullptr) t_loop.owner->OnMenuModeMouse(message);
        } catch (...) {
            EndLoopAfterException();
        }
        return ::CallNextHookEx(t_loop.mouse, code, message, info);
    }
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam) {
        try {
            auto* msg = reinterpret_cast<MSG*>(lParam);
            // MSGF_MENU marks a message from a menu's modal loop; returning 1 keeps it from that
            // menu.
            if (code == MSGF_MENU && msg != nullptr && t_loop.owner != nullptr && t_loop.owner->OnPopupMessage(msg))
                return 1;
        } catch (...) {
            EndLoopAfterException();
        }
        return ::CallNextHookEx(t_loop.filter, code, wParam, lParam);
    }
};

SECMenuBarMessages::SECMenuBarMessages(SECMenuBar* bar) : m_pBar(bar) {}

SECMenuBarMessages::~SECMenuBarMessages() {
    // These remove the hooks only when this instance owns the loop or no one does, so another
    // instance's running loop keeps its hooks. Clearing the owner afterwards stops the hooks from
    // calling a destroyed object.
    SetKeyboardHooks(FALSE);
    SetFilterHook(FALSE);
    if (t_loop.owner == this) t_loop.owner = nullptr;
}

// --- hooks ------------------------------------------------------------------

void SECMenuBarMessages::SetKeyboardHooks(BOOL on) {
    if (on) {
        // Ownership moves here even when the hooks already exist; hooks installed earlier then
        // call this instance.
        t_loop.owner = this;
        if (t_loop.keyboard == nullptr)
            t_loop.keyboard = ::SetWindowsHookExA(WH_KEYBOARD, SECMenuLoopHooks::Keyboard, nullptr, ::GetCurrentThreadId());
        if (t_loop.mouse == nullptr)
            t_loop.mouse = ::SetWindowsHookExA(WH_MOUSE, SECMenuLoopHooks::Mouse, nullptr, ::GetCurrentThreadId());
    } else if (t_loop.owner == this || t_loop.owner == nullptr) {
        // Reached only when this instance owns the loop or no one does.
        if (t_loop.keyboard != nullptr) ::UnhookWindowsHookEx(t_loop.keyboard);
        if (t_loop.mouse != nullptr) ::UnhookWindowsHookEx(t_loop.mouse);
        t_loop.keyboard = t_loop.mouse = nullptr;
    }
}

void SECMenuBarMessages::SetFilterHook(BOOL on) {
    if (on) {
        t_loop.owner = this;
        if (t_loop.filter == nullptr)
            t_loop.filter = ::SetWindowsHookExA(WH_MSGFILTER, SECMenuLoopHooks::Filter, nullptr, ::GetCurrentThreadId());
    } else if ((t_loop.owner == this || t_loop.owner == nullptr) && t_loop.filter != nullptr) {
        ::UnhookWindowsHookEx(t_loop.filter);
        t_loop.filter = nullptr;
    }
}

BOOL SECMenuBarMessages::OnMenuModeKey(WPARAM key, LPARAM flags) {
    if (m_pBar == nullptr || !m_pBar->IsMenuMode()) return FALSE;
    // Alt goes on so that PreTranslate sees it; a lone Alt there leaves menu mode.
    if (key == VK_MENU) return FALSE;  // Alt goes on
    // Bit 31 of a keyboard hook's lParam is set when the key is released.
    if (flags & 0x80000000) return TRUE;  // key-ups are swallowed
    switch (key) {
    case VK_ESCAPE:
        CancelMenu();
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // ProdMenu wraps round at either end.
        ProdMenu(key == VK_LEFT ? -1 : 1);
        break;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        // Posted as a request, not tracked inside the hook procedure.
        OpenCurrent();
        break;
    default:
        // Even a letter with no mnemonic is taken by the TRUE below, so in menu mode every key
        // except Alt is swallowed.
        OpenByMnemonic(LetterOfKey(key));
        break;
    }
    return TRUE;
}

void SECMenuBarMessages::OnMenuModeMouse(WPARAM message) {
    if (m_pBar == nullptr || !m_pBar->IsMenuMode()) return;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
        message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN)
        CancelMenu();
}

BOOL SECMenuBarMessages::OnPopupMessage(MSG* msg) {
    if (m_pBar == nullptr) return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
            // Right on an item with a sub-menu opens it, and Left in a
            // sub-menu closes it (the selection goes back to the item that
            // opened it): the menu's own handling.
            if (msg->wParam == VK_RIGHT && m_bSelectionOpensPopup) return FALSE;
            // A path longer than one means a sub-menu is open. Its entry is dropped, and the item
            // that opened it, which opens a sub-menu, holds the selection again.
            if (msg->wParam == VK_LEFT && m_menuPath.size() > 1) {
                m_menuPath.pop_back();
                m_bSelectionOpensPopup = TRUE;
                return FALSE;
            }
            // Move to the neighbouring menu once this pop-up has closed.
            m_nMoveDirection = msg->wParam == VK_LEFT ? -1 : 1;
            ::EndMenu();
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYDOWN:
        // Alt pressed during a pop-up is marked consumed, so its release in PreTranslate does not
        // enter menu mode.
        if (msg->wParam == VK_MENU) SetAltConsumed(TRUE);
        return FALSE;
    case WM_MOUSEMOVE:
        // TRUE, which keeps the move from the menu, only when the mouse moved onto another menu
        // button.
        return HotTrackAt(msg->pt);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnChildIconClick(*msg);
    default:
        return FALSE;
    }
}

BOOL SECMenuBarMessages::OnChildIconClick(const MSG& msg) {
    // Acts only while the open pop-up belongs to the MDI child's icon button.
    const int open = m_pBar->GetMenuButton();
    if (open < 0 || m_pBar->GetButton(open)->m_nType != SEC_BTN_CAPTION_MENU) return FALSE;
    POINT at = msg.pt;
    ::ScreenToClient(m_pBar->m_hWnd, &at);
    // The click must land on the bar window itself, not on a window over it, and on the open
    // button.
    if (::WindowFromPoint(msg.pt) != m_pBar->m_hWnd || m_pBar->HitTest(CPoint(at)) != open) return FALSE;
    if (msg.message == WM_LBUTTONDBLCLK) {
        HWND child = m_pBar->GetActiveMDIChild();
        HMENU system = child != nullptr ? ::GetSystemMenu(child, FALSE) : nullptr;
        // GetMenuDefaultItem returns all bits set when there is no default item; the same value
        // stands for no child or no menu.
        const UINT command = system != nullptr ? ::GetMenuDefaultItem(system, FALSE, 0) : static_cast<UINT>(-1);
        if (command != static_cast<UINT>(-1)) ::PostMessageA(child, WM_SYSCOMMAND, command, 0);
    }
    ::EndMenu();
    return TRUE;
}

// --- menu mode and pop-ups --------------------------------------------------

void SECMenuBarMessages::EnterMenuMode(int index) {
    // A negative index, such as no menu button found, does nothing.
    if (m_pBar != nullptr && index >= 0) m_pBar->EnterMenuModeAt(index);  // the bar tells of it: hooks on
}

void SECMenuBarMessages::CancelMenu() {
    // The window is tested because this also runs from the plug-in's destructor and UnPlug.
    if (m_pBar != nullptr && m_pBar->m_hWnd != nullptr && m_pBar->IsMenuMode()) m_pBar->ExitMenuMode();
    SetKeyboardHooks(FALSE);
    // Ownership stays while a pop-up is tracked, because its filter hook still calls this
    // instance; TrackButtonPopup clears it at the end.
    if (t_loop.owner == this && !m_bTracking) t_loop.owner = nullptr;
}

void SECMenuBarMessages::ProdMenu(int direction) {
    if (m_pBar == nullptr) return;
    int next = m_pBar->NextMenuButton(m_pBar->GetHotButton(), direction);
    // With no neighbour, Left searches down from one past the last button and Right takes the
    // first menu button, so the hot button wraps round.
    if (next < 0) next = direction < 0 ? m_pBar->NextMenuButton(m_pBar->GetButtonCount(), -1) : m_pBar->FirstMenuButton();
    if (next >= 0) m_pBar->EnterMenuModeAt(next);
}

void SECMenuBarMessages::OpenCurrent() {
    const int hot = m_pBar != nullptr ? m_pBar->GetHotButton() : -1;
    // The keyboard flag makes OnInitMenuPopup select the pop-up's first item.
    if (hot >= 0) PostMenuProd(hot, TRUE);
}

void SECMenuBarMessages::PostMenuProd(int index, BOOL byKeyboard) {
    // For example, the third request made by keyboard posts lParam = (3 << 1) | 1 = 7.
    ++m_nRequestsPosted;
    ::PostMessageA(GetFrame(), WM_SEC_MENUPROD, static_cast<WPARAM>(index),
                   (static_cast<LPARAM>(m_nRequestsPosted) << 1) | (byKeyboard ? 1 : 0));
}

// Every request posted so far becomes stale. With 5 posted when the loop starts, a later request 5
// is dropped and only 6 or more open a pop-up.
void SECMenuBarMessages::OnPopupStarted() { m_nStaleRequests = m_nRequestsPosted; }

void SECMenuBarMessages::ShowPopup(int index) {
    // While nothing is tracked, index -1 opens the system menu at once and other indices post a
    // request.
    if (!m_bTracking) {
        // After the click's own processing: the pop-up's loop takes the mouse.
        if (index < 0) TrackSystemMenu();
        else PostMenuProd(index, FALSE);
        return;
    }
    // The pop-up shown now (the frame's system menu while no menu button is
    // open) stays; another closes first, and its loop then shows this one.
    if (index == m_pBar->GetMenuButton()) return;
    // TrackButtonPopup or TrackSystemMenu reads this after EndMenu makes their TrackPopupMenuEx
    // return.
    m_nMoveTo = index;
    ::EndMenu();
}

BOOL SECMenuBarMessages::SwitchMenu(UINT menuId) { return m_pBar != nullptr && m_pBar->SwitchMenu(menuId); }

BOOL SECMenuBarMessages::OpenByMnemonic(char letter) {
    // -1 when there is no bar.
    const int index = m_pBar != nullptr ? m_pBar->FindMnemonic(letter) : -1;
    if (index < 0) return FALSE;
    PostMenuProd(index, TRUE);
    return TRUE;
}

BOOL SECMenuBarMessages::HotTrackAt(POINT screen) {
    // Only real moves count. m_lastMouse holds the cursor from when the pop-up started, so a move
    // message at that same point is ignored.
    if (screen.x == m_lastMouse.x && screen.y == m_lastMouse.y) return FALSE;
    m_lastMouse = screen;
    POINT client = screen;
    ::ScreenToClient(m_pBar->m_hWnd, &client);
    const int index = m_pBar->HitTest(CPoint(client));
    // NextMenuButton(index - 1, 1) == index tests that the button under the mouse is itself a menu
    // button. The open button is skipped.
    if (index < 0 || index == m_pBar->GetMenuButton() || m_pBar->NextMenuButton(index - 1, 1) != index) return FALSE;
    // Another menu's pop-up replaces this one once it has closed.
    m_nMoveTo = index;
    ::EndMenu();
    return TRUE;
}

void SECMenuBarMessages::TrackButtonPopup(int index, BOOL byKeyboard) {
    // No nested tracking: while a pop-up runs, other pop-ups are asked for through m_nMoveTo.
    if (m_pBar == nullptr || m_bTracking) return;
    // Leaves menu mode and its keyboard hooks before the modal pop-up starts.
    CancelMenu();
    m_bTracking = TRUE;
    BOOL systemMenuNext = FALSE;
    // Each pass shows one pop-up. The loop goes on only when m_nMoveTo or m_nMoveDirection was set
    // before that pop-up ended.
    while (index >= 0 && index < m_pBar->GetButtonCount()) {
        SECStdBtn* button = m_pBar->GetButton(index);
        const BOOL childIcon = button->m_nType == SEC_BTN_CAPTION_MENU;
        HMENU popup = nullptr;
        if (childIcon) {
            HWND child = m_pBar->GetActiveMDIChild();
            // FALSE gives the child's own window menu rather than resetting it.
            popup = child != nullptr ? ::GetSystemMenu(child, FALSE) : nullptr;
        } else if (button->m_nType == SEC_BTN_MENU) {
            const auto* menuButton = static_cast<SECTBMenuBtn*>(button);
            // The frame supplies the pop-up for the button's menu handle and sub-menu index.
            popup = reinterpret_cast<HMENU>(::SendMessageA(GetFrame(), WM_SECGETMENU,
                                                           reinterpret_cast<WPARAM>(menuButton->m_hMenu),
                                                           menuButton->m_nSubMenu));
        }
        // A button of another type, or one without a pop-up, ends tracking.
        if (popup == nullptr) break;
        // The button shows pressed and counts as the open one, so that the
        // mouse resting on it does not ask for its pop-up again.
        m_pBar->SetMenuButton(index);
        button->InformBtn(1, SEC_TBBS_PRESSED, SEC_TBBS_HOT);
        m_pBar->UpdateWindow();

        m_bOpenedByKeyboard = byKeyboard;
        // The path restarts at the button's top pop-up.
        m_menuPath.assign(1, popup);
        m_bSelectionOpensPopup = FALSE;
        m_nMoveDirection = 0;
        m_nMoveTo = kNoMove;
        ::GetCursorPos(&m_lastMouse);
        if (childIcon) {
            OnSysMenuIconClick(index);
        } else {
            RECT rect = button->GetRect();
            POINT corner{rect.left, rect.bottom};
            ::ClientToScreen(m_pBar->m_hWnd, &corner);
            // The filter hook is on only while TrackPopupMenuEx runs.
            SetFilterHook(TRUE);
            ::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, corner.x, corner.y, GetFrame(),
                               nullptr);
            SetFilterHook(FALSE);
        }
        m_bOpenedByKeyboard = FALSE;
        // The button is released and no button is marked open before the next one is chosen.
        button->InformBtn(1, 0, SEC_TBBS_PRESSED);
        m_pBar->SetMenuButton(-1);

        // The mouse or a press (m_nMoveTo) wins over an arrow key. An index of -1 leaves the loop
        // and opens the system menu below.
        if (m_nMoveTo != kNoMove) {
            index = m_nMoveTo;
            byKeyboard = FALSE;
            systemMenuNext = index < 0;
        } else if (m_nMoveDirection != 0) {
            // For example, Right on the last menu button gives a negative index, so the system
            // menu follows.
            index = m_pBar->NextMenuButton(index, m_nMoveDirection);
            byKeyboard = TRUE;
            systemMenuNext = index < 0;
        } else {
            break;
        }
    }
    m_nMoveTo = kNoMove;
    m_bTracking = FALSE;
    // m_bTracking is already cleared, so TrackSystemMenu can run; it may hand back to
    // TrackButtonPopup through m_nMoveTo.
    if (systemMenuNext) {
        TrackSystemMenu();
        return;
    }
    // Ownership is released only when nothing follows.
    if (t_loop.owner == this) t_loop.owner = nullptr;
}

namespace {

// Tracks `menu` at `at` (screen) with the menu filter on; the chosen
// command is posted to `target` as WM_SYSCOMMAND.
void TrackSystemMenuOf(SECMenuBarMessages& messages, HMENU menu, POINT at, HWND owner, HWND target) {
    // With no default item, SC_CLOSE becomes the default, so OnChildIconClick has a command to run
    // on a double click.
    if (::GetMenuDefaultItem(menu, FALSE, 0) == static_cast<UINT>(-1)) ::SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    messages.SetFilterHook(TRUE);
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, owner, nullptr));
    messages.SetFilterHook(FALSE);
    // TPM_RETURNCMD returns the command, or 0 when the menu was dismissed. The command goes to
    // target, which can differ from the menu's owner.
    if (command != 0) ::PostMessageA(target, WM_SYSCOMMAND, command, 0);
}

}  // namespace

void SECMenuBarMessages::TrackSystemMenu() {
    HWND frame = GetFrame();
    HMENU system = ::GetSystemMenu(frame, FALSE);
    // A frame without a system menu shows nothing.
    if (system == nullptr) return;
    CancelMenu();
    RECT window;
    ::GetWindowRect(frame, &window);
    // Just below the caption at the frame's inner left edge. For example, window (100,50), frame 4
    // by 4, caption 23 gives (104,77).
    const POINT at{window.left + ::GetSystemMetrics(SM_CXFRAME),
                   window.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION)};
    m_nMoveTo = kNoMove;
    m_nMoveDirection = 0;
    ::GetCursorPos(&m_lastMouse);
    // While set, ShowPopup stores a pressed button in m_nMoveTo and ends this menu instead of
    // posting a request.
    m_bTracking = TRUE;
    TrackSystemMenuOf(*this, system, at, frame, frame);
    m_bTracking = FALSE;
    // A menu button the mouse moved onto, or that was pressed meanwhile.
    const int next = m_nMoveTo;
    m_nMoveTo = kNoMove;
    // Only a real button index reopens a pop-up; -1 (the system menu itself) does not.
    if (next >= 0) TrackButtonPopup(next, FALSE);
}

void SECMenuBarMessages::OnSysMenuIconClick(int index) {
    HWND child = m_pBar != nullptr ? m_pBar->GetActiveMDIChild() : nullptr;
    HMENU system = child != nullptr ? ::GetSystemMenu(child, FALSE) : nullptr;
    // The index is checked against the bar before GetButton is called.
    if (system == nullptr || index < 0 || index >= m_pBar->GetButtonCount()) return;
    const RECT rect = m_pBar->GetButton(index)->GetRect();
    POINT corner{rect.left, rect.bottom};
    ::ClientToScreen(m_pBar->m_hWnd, &corner);
    // The frame owns the menu and gets its loop messages; the chosen command goes to the child.
    TrackSystemMenuOf(*this, system, corner, GetFrame(), child);
}

// --- frame messages ---------------------------------------------------------

BOOL SECMenuBarMessages::PreTranslate(MSG* msg) {
    // Nothing is taken while the bar is missing, uncreated or hidden.
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || !m_pBar->IsWindowVisible()) return FALSE;
    switch (msg->message) {
    case WM_SYSKEYDOWN:
        if (msg->wParam == VK_MENU) {
            // Bit 30 is the key's previous state, set on auto-repeat, so holding Alt down does not
            // reset the consumed flag.
            if (!(msg->lParam & 0x40000000)) {  // not a repeat
                m_bAltDown = TRUE;
                SetAltConsumed(FALSE);
            }
            // Alt down is always swallowed; its meaning is decided when it is released.
            return TRUE;
        }
        // Any other key with Alt held consumes the Alt, so releasing Alt will not enter menu mode.
        SetAltConsumed(TRUE);
        if (msg->wParam == VK_SPACE) {
            TrackSystemMenu();
            return TRUE;
        }
        // Alt+letter is taken only when a menu has that mnemonic; otherwise it goes on to the
        // frame.
        return OpenByMnemonic(LetterOfKey(msg->wParam));
    case WM_SYSKEYUP:
        if (msg->wParam != VK_MENU) return FALSE;
        m_bAltDown = FALSE;
        // A lone Alt toggles menu mode. With no menu button, FirstMenuButton's negative index is
        // ignored by EnterMenuMode.
        if (!m_bAltConsumed) {
            if (m_pBar->IsMenuMode()) CancelMenu();
            else EnterMenuMode(m_pBar->FirstMenuButton());
        }
        SetAltConsumed(FALSE);
        // Alt up is swallowed in every case.
        return TRUE;
    case WM_SYSCHAR:
        // The letter of an Alt combination that opened a menu.
        return m_bAltConsumed && m_pBar->FindMnemonic(LowerCase(static_cast<char>(msg->wParam))) >= 0;
    default:
        return FALSE;
    }
}

void SECMenuBarMessages::OnMenuProd(WPARAM index, LPARAM request) {
    // Requests are numbered as posted; those up to the last one posted
    // before a pop-up started are stale.
    const auto number = static_cast<UINT>(static_cast<ULONG_PTR>(request) >> 1);
    // Compared as a signed difference: number 6 with stale 5 gives 1 and opens; number 5 gives 0
    // and is dropped.
    if (static_cast<int>(number - m_nStaleRequests) <= 0) return;
    TrackButtonPopup(static_cast<int>(index), (request & 1) != 0);
}

BOOL SECMenuBarMessages::OnMenuNotify(const SECBtnNotify& notify) {
    // Only notifications from this bar's window are taken.
    if (m_pBar == nullptr || notify.hdr.hwndFrom != m_pBar->m_hWnd) return FALSE;
    switch (static_cast<int>(notify.hdr.code)) {
    case SEC_MBN_SHOWPOPUP:
    case SEC_MBN_POPUPPRESSED:
        ShowPopup(notify.nIndex);
        return TRUE;
    case SEC_MBN_ENTERMENUMODE:
        // Menu mode starting makes this instance the loop's owner.
        SetKeyboardHooks(TRUE);
        return TRUE;
    case SEC_MBN_EXITMENUMODE:
        SetKeyboardHooks(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void SECMenuBarMessages::OnInitMenuPopup(HMENU, UINT, BOOL systemMenu) {
    // A pop-up opened from the keyboard starts with its first item selected.
    if (m_bOpenedByKeyboard && !systemMenu) {
        m_bOpenedByKeyboard = FALSE;
        ::PostMessageA(GetFrame(), WM_KEYDOWN, VK_DOWN, 0);
    }
}

BOOL SECMenuBarMessages::OnSysCommand(WPARAM command, LPARAM lParam) {
    // The system uses the four low bits of a WM_SYSCOMMAND command, so they are masked off.
    if ((command & 0xFFF0) == SC_KEYMENU) {
        // For SC_KEYMENU, lParam holds the character typed with Alt.
        const char letter = static_cast<char>(lParam);
        if (letter != ' ' && letter != '-' && letter != 0 && OpenByMnemonic(LowerCase(letter))) return TRUE;
        // Space or "-" opens the system menu; 0 or a letter with no mnemonic goes on to the frame.
        if (letter == ' ' || letter == '-') {
            TrackSystemMenu();
            return TRUE;
        }
        return FALSE;
    }
    if (command == kSysCommandMouseMenu) {
        TrackSystemMenu();
        return TRUE;
    }
    return FALSE;
}

void SECMenuBarMessages::OnNcActivate(BOOL active) {
    // Any deactivation leaves menu mode.
    if (!active) CancelMenu();
}

void SECMenuBarMessages::OnMenuSelect(UINT, UINT flags, HMENU menu) {
    // Flags 0xFFFF with no menu mean the menu system closed.
    if (flags == 0xFFFF && menu == nullptr) {
        m_menuPath.clear();
        m_bSelectionOpensPopup = FALSE;
        return;
    }
    // The chain of open menus, from the menu button's pop-up to the one
    // holding the selection.
    const auto open = std::find(m_menuPath.begin(), m_menuPath.end(), menu);
    // A selection back in an open menu drops the sub-menus after it, for example [A,B,C] with the
    // selection in A gives [A]. Otherwise the menu is a newly opened sub-menu and is appended.
    if (open != m_menuPath.end()) m_menuPath.erase(open + 1, m_menuPath.end());
    else m_menuPath.push_back(menu);
    m_bSelectionOpensPopup = (flags & MF_POPUP) != 0;
}
