/*
 * Manages a frame's customisable toolbars: it finds them by walking the frame's child windows and
 * its control bar list, gives each one shared bitmap manager and the manager's tooltip, cool-look,
 * large-button and customise settings, and creates user toolbars at the lowest free id. The
 * settings live in the manager and are reapplied to every bar GetBars finds whenever one changes;
 * bars attached later get them through ApplyLook. EnterCustomise and LeaveCustomise are called in
 * pairs around a modal customise dialog. NotifyBars forwards bar events to registered listener
 * windows as WM_BARNOTIFY.
 */
#include "ToolBarManager.h"

#include <algorithm>

#include "BmpMgr.h"
#include "CustomToolBar.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MenuBar.h"
#include "ToolBarsDialog.h"
#include "ToolkitResources.h"
#include "WindowMessages.h"

IMPLEMENT_DYNAMIC(SECToolBarManager, SECControlBarManager)

const UINT SECToolBarManager::WM_BARNOTIFY = ::RegisterWindowMessageA("WM_BARNOTIFY");

namespace {

// The cool look: flat bars with images drawn over the bar background.
constexpr DWORD kCoolLookBits = SEC_BAR_FLAT | SEC_BAR_TRANSPARENT;

}  // namespace

// The bitmap manager is created here and shared by every bar ApplyLook touches; the destructor
// releases it.
SECToolBarManager::SECToolBarManager(CFrameWnd* frame) : m_pFrame(frame), m_pBmpMgr(new SECBmpMgr) {}

// Bars still pointing at this manager are detached first, so none keeps a pointer to it after it
// is gone; bars set to another manager are left alone.
SECToolBarManager::~SECToolBarManager() {
    for (SECCustomToolBar* bar : GetBars())
        if (bar->GetManager() == this) bar->SetManager(nullptr);
    m_pBmpMgr->Release();
}

// Both ends of the range count as user bar ids.
BOOL SECToolBarManager::IsUserBarId(UINT id) { return id >= SEC_IDW_USERBAR_FIRST && id <= SEC_IDW_USERBAR_LAST; }

// Returns an empty list while the frame has no window. A bar reachable both as a child window and
// through the control bar list is taken once, and the result is sorted by bar id, so callers see
// bars in id order.
std::vector<SECCustomToolBar*> SECToolBarManager::GetBars() const {
    std::vector<SECCustomToolBar*> bars;
    if (m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return bars;
    auto take = [&bars](CWnd* object) {
        if (object != nullptr && object->m_hWnd != nullptr && object->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)) &&
            std::find(bars.begin(), bars.end(), object) == bars.end())
            bars.push_back(static_cast<SECCustomToolBar*>(object));
    };
    // Bars placed by the frame itself, and those docked or floating.
    for (HWND child = ::GetTopWindow(m_pFrame->m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        take(CWnd::FromHandlePermanent(child));
    // Floating bars are not children of the frame, so the frame's control bar list is needed to
    // find them.
    for (CControlBar* bar : m_pFrame->m_listControlBars) take(bar);
    std::sort(bars.begin(), bars.end(),
              [](const SECCustomToolBar* a, const SECCustomToolBar* b) { return a->GetBarId() < b->GetBarId(); });
    return bars;
}

// Replaces only the cool-look bits and the tooltip style bit from the manager's state and keeps
// the bar's other style bits; customise mode follows the manager too.
void SECToolBarManager::ApplyLook(SECCustomToolBar* bar) const {
    bar->SetBmpMgr(m_pBmpMgr);
    bar->SetExBarStyle((bar->GetExBarStyle() & ~kCoolLookBits) | (m_bCoolLook ? kCoolLookBits : 0), FALSE);
    DWORD style = bar->GetBarStyle() & ~CBRS_TOOLTIPS;
    if (m_bToolTips) style |= CBRS_TOOLTIPS;
    bar->SetBarStyle(style);
    bar->SetCustomizing(m_bCustomiseMode);
}

void SECToolBarManager::AttachBar(SECCustomToolBar* bar) {
    if (bar == nullptr) return;
    bar->SetManager(this);
    ApplyLook(bar);
}

// Returns null without a frame, when every user id is taken, or when window creation fails, in
// which case the bar object is deleted again.
SECCustomToolBar* SECToolBarManager::CreateUserToolBar(LPCSTR title) {
    if (m_pFrame == nullptr) return nullptr;
    // The lowest id no bar of the frame uses.
    UINT id = SEC_IDW_USERBAR_FIRST;
    const std::vector<SECCustomToolBar*> bars = GetBars();
    // Scans ids upward from the first user id; e.g. with user bars on the first and second ids the
    // loop stops at the third. Running past the last user id means none is free.
    for (BOOL taken = TRUE; taken && id <= SEC_IDW_USERBAR_LAST;) {
        taken = std::any_of(bars.begin(), bars.end(), [&](const SECCustomToolBar* bar) { return bar->GetBarId() == id; });
        if (taken) ++id;
    }
    if (id > SEC_IDW_USERBAR_LAST) return nullptr;
    CString name = title != nullptr ? CString(title) : CString();
    // An empty or null title gets the resource format, or the fallback when the string is missing,
    // filled with a number derived from the id by a fixed offset.
    if (name.IsEmpty()) {
        CString format;
        if (!format.LoadString(IDS_SEC_TOOLBAR_TITLE)) format = "ToolBar%d";
        name.Format(format, static_cast<int>(id - 0xE81F));
    }
    // Titles are cut to kMaxTitle characters, the same limit the dialogs set on their name boxes.
    name = name.Left(kMaxTitle);
    auto* bar = new SECCustomToolBar;
    DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_TOP | CBRS_SIZE_DYNAMIC;
    if (m_bFlyBy) style |= CBRS_FLYBY;
    if (m_bToolTips) style |= CBRS_TOOLTIPS;
    // The cool-look bits are set before the window exists; ApplyLook sets them again afterwards
    // along with the other settings.
    bar->SetExBarStyle(m_bCoolLook ? kCoolLookBits : 0, FALSE);
    if (!bar->Create(m_pFrame, style, id, name)) {
        delete bar;
        return nullptr;
    }
    // With auto-delete on, the bar frees itself when its window is destroyed, so the manager takes
    // no ownership of it.
    bar->SetAutoDelete(TRUE);
    bar->SetManager(this);
    ApplyLook(bar);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // Listeners such as an open Toolbars page learn of the new bar here and add it to their lists.
    NotifyBars(id, SEC_BARNOTIFY_CREATED);
    m_pFrame->RecalcLayout();
    return bar;
}

// Offsets the anchor by 5 pixels each way, then clamps so the whole bar fits in the work area.
// E.g. anchor (900, 200), bar 300x30, work area 1024x768: x becomes min(905, 724) = 724 and y
// stays 205. A zero size counts as 1.
CPoint SECToolBarManager::NewToolBarPoint(CPoint anchor, CSize barSize) {
    CPoint point(anchor.x + 5, anchor.y + 5);
    // The full screen size is only the starting value; the work-area query then overwrites it.
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    point.x = std::max(work.left, std::min(point.x, work.right - std::max(barSize.cx, 1L)));
    point.y = std::max(work.top, std::min(point.y, work.bottom - std::max(barSize.cy, 1L)));
    return point;
}

// The bar is first floated at a point clamped with its own layout size; its floating frame is
// larger, so the frame is clamped the same way and moved only when that changes its position.
void SECToolBarManager::FloatNewToolBar(SECCustomToolBar* bar) {
    if (bar == nullptr || m_pFrame == nullptr) return;
    CPoint anchor;
    CControlBar* top = m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    if (top != nullptr && top->IsKindOf(RUNTIME_CLASS(CDockBar))) {
        CRect rect;
        top->GetWindowRect(&rect);
        anchor = CPoint(rect.left, rect.bottom);
    } else {
        CRect client;
        m_pFrame->GetClientRect(&client);
        m_pFrame->ClientToScreen(&client);
        anchor = client.BottomRight();
    }
    // A length of -1 with LM_HORZ | LM_MRUWIDTH asks for the horizontal layout at the most
    // recently used width.
    const CSize size = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    m_pFrame->FloatControlBar(bar, NewToolBarPoint(anchor, size), CBRS_ALIGN_TOP);
    // The floating frame is larger than the bar: it too stays on the screen.
    CFrameWnd* floating = bar->IsFloating() ? bar->GetParentFrame() : nullptr;
    if (floating == nullptr) return;
    CRect outer;
    floating->GetWindowRect(&outer);
    const CPoint kept = NewToolBarPoint(anchor, outer.Size());
    if (kept != outer.TopLeft())
        floating->SetWindowPos(nullptr, kept.x, kept.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A null list or a count of zero or less stores an empty list, which still counts as a default:
// ResetBar then passes zero buttons to SetButtons.
void SECToolBarManager::SetDefaultButtons(UINT barId, const UINT* ids, int count) {
    m_defaults[barId] = ids != nullptr && count > 0 ? std::vector<UINT>(ids, ids + count) : std::vector<UINT>();
}

// Copies the stored list into ids; when the bar has no entry, ids is left untouched and FALSE
// returned.
BOOL SECToolBarManager::GetDefaultButtons(UINT barId, std::vector<UINT>& ids) const {
    const auto found = m_defaults.find(barId);
    if (found == m_defaults.end()) return FALSE;
    ids = found->second;
    return TRUE;
}

BOOL SECToolBarManager::ResetBar(SECCustomToolBar* bar) {
    if (bar == nullptr) return FALSE;
    // A menu bar is reset by reloading its own menu, not from the default lists.
    if (auto* menuBar = dynamic_cast<SECMenuBar*>(bar)) {
        menuBar->LoadMenu(menuBar->GetMenu());
        return TRUE;
    }
    std::vector<UINT> ids;
    if (!GetDefaultButtons(bar->GetBarId(), ids)) return FALSE;
    bar->SetButtons(ids.data(), static_cast<int>(ids.size()));
    return TRUE;
}

// The flag is normalised to TRUE or FALSE so any nonzero input compares equal to the stored value;
// an unchanged setting does nothing. The other setters below do the same.
void SECToolBarManager::SetToolTips(BOOL on) {
    on = on ? TRUE : FALSE;
    if (on == m_bToolTips) return;
    m_bToolTips = on;
    for (SECCustomToolBar* bar : GetBars())
        bar->SetBarStyle(on ? (bar->GetBarStyle() | CBRS_TOOLTIPS) : (bar->GetBarStyle() & ~CBRS_TOOLTIPS));
}

void SECToolBarManager::SetCoolLook(BOOL on) {
    on = on ? TRUE : FALSE;
    if (on == m_bCoolLook) return;
    m_bCoolLook = on;
    for (SECCustomToolBar* bar : GetBars()) {
        bar->SetExBarStyle((bar->GetExBarStyle() & ~kCoolLookBits) | (on ? kCoolLookBits : 0), FALSE);
        bar->Invalidate();
    }
}

// Large buttons make the shared bitmap manager stop using small images; every bar then recomputes
// its button sizes, and the frame lays out again because bar sizes change.
void SECToolBarManager::SetLargeButtons(BOOL on) {
    on = on ? TRUE : FALSE;
    if (on == m_bLargeButtons) return;
    m_bLargeButtons = on;
    m_pBmpMgr->SetUseSmallImages(!on);
    for (SECCustomToolBar* bar : GetBars()) bar->RecalcButtonSizes();
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr) m_pFrame->RecalcLayout();
}

void SECToolBarManager::SetCustomiseMode(BOOL on) {
    on = on ? TRUE : FALSE;
    if (on == m_bCustomiseMode) return;
    m_bCustomiseMode = on;
    for (SECCustomToolBar* bar : GetBars()) bar->SetCustomizing(on);
}

// Called while a modal customise dialog runs. m_bCustomising stops a second call from filling
// m_disabled twice.
void SECToolBarManager::EnterCustomise() {
    if (m_bCustomising || m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return;
    m_bCustomising = TRUE;
    m_pFrame->EnableWindow(TRUE);  // the modal dialog disabled it
    // Floating bars look active beside the customise dialog.
    m_pFrame->NotifyFloatingWindows(FS_ACTIVATE);
    // Every enabled child that is not a control bar is disabled and remembered, so buttons on the
    // bars can still be worked with but the rest of the frame cannot; windows already disabled are
    // not recorded and stay disabled afterwards.
    for (HWND child = ::GetTopWindow(m_pFrame->m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* object = CWnd::FromHandlePermanent(child);
        const BOOL bar = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CControlBar));
        if (!bar && ::IsWindowEnabled(child)) {
            ::EnableWindow(child, FALSE);
            m_disabled.push_back(child);
        }
    }
}

// Undoes EnterCustomise: the frame is disabled again because the modal dialog is still running,
// and only recorded windows that still exist are re-enabled.
void SECToolBarManager::LeaveCustomise() {
    if (!m_bCustomising) return;
    m_bCustomising = FALSE;
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr) {
        m_pFrame->NotifyFloatingWindows(FS_DEACTIVATE);
        m_pFrame->EnableWindow(FALSE);
    }
    for (HWND window : m_disabled)
        if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    m_disabled.clear();
}

// Every button with command id `id` on every bar gets the same call, so one state change reaches
// all copies of that button.
void SECToolBarManager::BroadcastInformBtn(UINT id, int kind, DWORD set, DWORD clear) {
    for (SECCustomToolBar* bar : GetBars())
        for (int i = 0; i < bar->GetButtonCount(); ++i)
            if (bar->GetButton(i)->m_nID == id) bar->GetButton(i)->InformBtn(kind, set, clear);
}

// Null and duplicate windows are not added, so each listener gets each notification once.
void SECToolBarManager::AddListener(HWND window) {
    if (window != nullptr && std::find(m_listeners.begin(), m_listeners.end(), window) == m_listeners.end())
        m_listeners.push_back(window);
}

void SECToolBarManager::RemoveListener(HWND window) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), window), m_listeners.end());
}

// SendMessage runs each listener's handler before returning; iterating a copy keeps the loop valid
// when a handler calls RemoveListener. Windows already destroyed are skipped.
void SECToolBarManager::NotifyBars(UINT barId, int code) {
    const std::vector<HWND> listeners = m_listeners;  // a listener may leave meanwhile
    for (HWND window : listeners)
        if (::IsWindow(window)) ::SendMessageA(window, WM_BARNOTIFY, barId, code);
}

// ToolBarAt may find a bar that does not belong to this frame; only bars GetBars returns are
// accepted.
SECCustomToolBar* SECToolBarManager::GetDropTarget(const CRect& rect) const {
    SECCustomToolBar* bar = SECCustomToolBar::ToolBarAt(rect.CenterPoint());
    const std::vector<SECCustomToolBar*> bars = GetBars();
    return std::find(bars.begin(), bars.end(), bar) != bars.end() ? bar : nullptr;
}

// Blocks until the dialog ends; the dialog itself enters and leaves customise mode.
INT_PTR SECToolBarManager::RunCustomiseDialog() {
    SECToolBarsDialog dialog(this, m_pFrame);
    return dialog.DoModal();
}
