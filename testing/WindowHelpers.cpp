/*
 * Drives and inspects real Win32 windows from the test's own thread: it pumps messages, finds
 * windows and controls, sends the messages a control or menu would send, makes clicks and drags,
 * and reads pixels back. Most actions send a message and then call PumpPending, so whatever the
 * handler posted has run before the helper returns. MouseDrag pairs an input thread with PumpUntil
 * on the calling thread. CreateTestWindow hands a heap-held paint callback to its window
 * procedure, which owns and frees it. Pixels keeps 0x00RRGGBB values row by row from the top; it
 * is filled from a DC, a window or a PPM file and can be written out as PNG.
 */
#include "WindowHelpers.h"

#include <winternl.h>
#include <prsht.h>

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace testing_harness {

void PumpPending(const PreTranslate& preTranslate) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the hook claims is neither translated nor dispatched, and the loop goes on to
        // the next one.
        if (preTranslate && preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PaintNow(HWND wnd) {
    PumpPending();
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms, const PreTranslate& preTranslate) {
    // Unsigned subtraction of tick counts keeps the elapsed time right across the counter's wrap.
    // With timeout_ms 0, the queue is pumped once and `done` checked once before false is
    // returned.
    DWORD start = GetTickCount();
    for (;;) {
        PumpPending(preTranslate);
        // Checked after each pump, so a condition that the pending messages make true is seen
        // without waiting.
        if (done()) return true;
        if (GetTickCount() - start >= timeout_ms) return false;
        // Sleeps at most 10 ms, and wakes early when any input or message reaches this thread's
        // queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

std::string WhyNotActive(HWND wnd, bool activeWhenStarted) {
    const std::string name = "\"" + ControlText(wnd) + "\"";
    // The earlier state is checked first, so a window that was never active is reported that way
    // even if it is active now.
    if (!activeWhenStarted) return name + " was not the active window when the input began";
    // GetActiveWindow looks only at this thread's activation; the foreground window's text names
    // the window that took it.
    if (GetActiveWindow() != wnd) return name + " lost the activation (\"" + ControlText(GetForegroundWindow()) + "\" is in front)";
    return "";
}

namespace {

// Carries the match criteria into an enumeration callback through its LPARAM, and brings back the
// first match in `found`, or null when none matches.
struct FindRequest {
    const std::string* class_name;
    const std::string* title;
    HWND found;
};

bool Matches(HWND wnd, const FindRequest& request) {
    // One buffer serves both reads. A class name or title of 256 characters or more is cut to 255
    // and so never equals a longer wanted string.
    char text[256] = {};
    if (!request.class_name->empty()) {
        GetClassNameA(wnd, text, sizeof text);
        if (*request.class_name != text) return false;
    }
    if (!request.title->empty()) {
        GetWindowTextA(wnd, text, sizeof text);
        if (*request.title != text) return false;
    }
    return true;
}

BOOL CALLBACK FindProc(HWND wnd, LPARAM param) {
    auto* request = reinterpret_cast<FindRequest*>(param);
    if (Matches(wnd, *request)) {
        request->found = wnd;
        // FALSE stops the enumeration, so the first window in enumeration order wins.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindTopLevelProc(HWND wnd, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    // Top-level windows of other processes are passed over, so only this process's windows can
    // match.
    if (process != GetCurrentProcessId()) return TRUE;
    return FindProc(wnd, param);
}

}  // namespace

HWND FindWindowOf(const std::string& class_name, const std::string& title, HWND parent) {
    FindRequest request{&class_name, &title, nullptr};
    // EnumChildWindows visits every descendant, not only direct children.
    if (parent)
        EnumChildWindows(parent, FindProc, reinterpret_cast<LPARAM>(&request));
    else
        EnumWindows(FindTopLevelProc, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

HWND FindControl(HWND parent, int control_id) { return GetDlgItem(parent, control_id); }

LRESULT SendCommand(HWND wnd, int command_id) {
    return SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(command_id, 0), 0);
}

void NotifyFromControl(HWND dialog, int id, int code) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PressButton(HWND dialog, int id) {
    NotifyFromControl(dialog, id, BN_CLICKED);
    PumpPending();
}

HWND ShowSheetPage(HWND sheet, int index) {
    // The page change is pumped before the current page is asked for, so the messages the switch
    // posted have run.
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    PumpPending();
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void ChooseComboText(HWND dialog, int id, const char* text) {
    HWND combo = GetDlgItem(dialog, id);
    // A start index of -1 makes CB_FINDSTRINGEXACT search the whole list, ignoring case. When no
    // item matches, its CB_ERR (-1) goes to CB_SETCURSEL, which clears the selection.
    SendMessageA(combo, CB_SETCURSEL, SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)), 0);
    // Setting the selection by message raises no notification, so the one a user's choice would
    // send is sent here.
    NotifyFromControl(dialog, id, CBN_SELCHANGE);
}

void TypeInto(HWND dialog, int id, const std::string& text) {
    HWND edit = FindControl(dialog, id);
    // The focus is moved and pumped first, so the field's focus handling runs before the
    // characters arrive.
    SetFocus(edit);
    PumpPending();
    TypeText(edit, text);
}

void PasteInto(HWND dialog, int id, const std::string& text) {
    HWND edit = FindControl(dialog, id);
    SetFocus(edit);
    PumpPending();
    // Selecting from 0 to -1 takes the whole text, so the replace puts `text` in place of
    // everything; TRUE lets the change be undone.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void FocusOn(HWND dialog, int id) {
    SetFocus(FindControl(dialog, id));
    PumpPending();
}

std::string TextOf(HWND dialog, int id) { return ControlText(FindControl(dialog, id)); }

void ClickRadio(HWND dialog, int id) {
    HWND button = FindControl(dialog, id);
    SetFocus(button);
    PumpPending();
    // BM_SETCHECK changes the state without notifying, so the dialog's notification is sent
    // separately afterwards.
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    // The other buttons of its group go off, as an automatic radio button does.
    for (HWND other = GetNextDlgGroupItem(dialog, button, FALSE); other != nullptr && other != button;
         other = GetNextDlgGroupItem(dialog, other, FALSE))
        SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    // Sent after the whole group is set, so the dialog's handler sees the final check states.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    PumpPending();
}

std::string ClassNameOf(HWND wnd) {
    // Class names longer than 127 characters are cut short.
    char name[128] = "";
    GetClassNameA(wnd, name, sizeof name);
    return name;
}

bool HasClass(HWND wnd, const char* name) {
    return _stricmp(ClassNameOf(wnd).c_str(), name) == 0;
}

bool IsDialog(HWND wnd) {
    return ClassNameOf(wnd) == "#32770";
}

bool IsPopupMenu(HWND wnd) {
    return ClassNameOf(wnd) == "#32768";
}

std::string ControlText(HWND wnd) {
    int length = GetWindowTextLengthA(wnd);
    // One extra character holds the terminator that GetWindowTextA writes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(wnd, &text[0], length + 1);
    // Trimmed to what was actually copied, because the length reported beforehand may be larger
    // than the text. Both are 0 for a window without text.
    text.resize(static_cast<size_t>(got));
    return text;
}

void ClickAt(HWND wnd, int x, int y) {
    // Coordinates are client-relative and packed into 16 bits each.
    LPARAM where = MAKELPARAM(x, y);
    // Sent directly, so no real pointer moves and no activation happens. The up message carries no
    // button flag because the button is released by then.
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(wnd, WM_LBUTTONUP, 0, where);
}

void ClickSpinArrow(HWND spin, bool up) {
    RECT r;
    GetClientRect(spin, &r);
    // Clicks the centre column, a quarter or three quarters of the way down: for a client 40
    // pixels high the up arrow is clicked at y 10 and the down arrow at y 30.
    ClickAt(spin, r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    PumpPending();
}

void PutInFront(HWND wnd) {
    // Topmost placement goes to the root window, since a child cannot be topmost. Size and
    // position stay as they are.
    SetWindowPos(GetAncestor(wnd, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

POINT FloatingCaptionPoint(HWND floating) {
    PutInFront(floating);
    RECT window;
    GetWindowRect(floating, &window);
    // 20 pixels in from the left edge and 4 below the sizing frame lands on the caption bar rather
    // than on the border.
    return {window.left + 20, window.top + GetSystemMetrics(SM_CYFRAME) + 4};
}

void MouseClickAt(HWND wnd, int x, int y) {
    PutInFront(wnd);
    POINT at = {x, y};
    // The system click takes screen coordinates.
    ClientToScreen(wnd, &at);
    ClickScreen(at);
}

void MouseDrag(POINT from, POINT to, bool ctrl, bool escape, int steps, const std::function<void()>& midway) {
    // The input runs on a thread of its own while this one runs the loop
    // in which the press captures the mouse.
    const DWORD thread = GetCurrentThreadId();
    // Written by the input thread and read by this thread's pump loop, hence atomic.
    std::atomic<bool> done{false};
    std::thread input([&] {
        SendDrag(from, to, thread, ctrl, escape, steps, midway);
        done = true;
    });
    // The drag's modal loop, if the press starts one, runs inside this pump. After 10 seconds
    // pumping stops, but the join below still waits for the input to end.
    PumpUntil([&] { return done.load(); }, 10000);
    // Joined before returning, because the thread's lambda refers to locals of this frame.
    input.join();
    // Dispatches whatever the drag's last input posted before returning.
    PumpPending();
}

void Click(HWND wnd) {
    if (HasClass(wnd, "Button")) {
        // BM_CLICK does a button's press and release itself, so no coordinates are needed.
        SendMessageA(wnd, BM_CLICK, 0, 0);
        return;
    }
    RECT rc;
    GetClientRect(wnd, &rc);
    ClickAt(wnd, rc.right / 2, rc.bottom / 2);
}

void TypeText(HWND wnd, const std::string& text) {
    // Each byte goes as one character with a repeat count of 1. Bytes above 127 are sent
    // zero-extended, not as negative values.
    for (unsigned char c : text) SendMessageA(wnd, WM_CHAR, c, 1);
}

namespace {

using PaintFn = std::function<void(HDC, const RECT&)>;

LRESULT CALLBACK TestWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Before WM_NCCREATE the user data is still zero, so `paint` is null for the first messages a
    // window receives.
    auto* paint = reinterpret_cast<PaintFn*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The PaintFn that CreateTestWindow allocated becomes the window's own and stays in its
        // user data until WM_NCDESTROY.
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_PAINT:
        // Without a callback, or with an empty one, painting falls to DefWindowProcA, which
        // validates the area and leaves the class background.
        if (paint && *paint) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            RECT client;
            // The whole client rectangle is passed, not only the invalid part, so the callback
            // draws everything each time.
            GetClientRect(wnd, &client);
            (*paint)(dc, client);
            EndPaint(wnd, &ps);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets, so the callback is freed here once and
        // the slot cleared.
        delete paint;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

HWND CreateTestWindow(int width, int height, PaintFn paint, const char* title) {
    // Registered on the first call only. A failed registration leaves 0, so every later call
    // returns null as well.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "HarnessTestWindow";
        return RegisterClassA(&wc);
    }();
    if (!atom) return nullptr;
    RECT rc = {0, 0, width, height};
    DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    // Grows the rectangle by the frame and caption, so the client area comes out at width by
    // height.
    AdjustWindowRect(&rc, style, FALSE);
    HWND wnd = CreateWindowA("HarnessTestWindow", title, style, 0, 0, rc.right - rc.left,
                             rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                             new PaintFn(std::move(paint)));
    if (wnd) {
        // Painted and pumped before returning, so a picture taken at once shows what `paint` drew.
        UpdateWindow(wnd);
        PumpPending();
    }
    return wnd;
}

// Zero-filled, so a new image reads as black. A default-constructed image is 0 by 0 with no data.
Pixels::Pixels(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height) {}

Pixels Pixels::FromDC(HDC dc, int width, int height) {
    Pixels pixels(width, height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The bitmap currently selected into the DC; a window DC may have none to read.
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!bitmap || width <= 0 || height <= 0 ||
        !GetDIBits(dc, bitmap, 0, height, pixels.data_.data(), &info, DIB_RGB_COLORS)) {
        // Not a memory DC: copy through one.
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(mem, copy);
        BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        GetDIBits(mem, copy, 0, height, pixels.data_.data(), &info, DIB_RGB_COLORS);
        DeleteObject(copy);
        DeleteDC(mem);
    }
    // 32-bit BI_RGB pixels read as 0xXXRRGGBB with an undefined top byte. Clearing that byte makes
    // colours compare equal to Rgb values.
    for (unsigned& p : pixels.data_) p &= 0x00FFFFFF;
    return pixels;
}

Pixels Pixels::FromWindow(HWND wnd) {
    RECT rc;
    GetClientRect(wnd, &rc);
    // The client area is first copied into a bitmap of this process's own and then read through
    // FromDC.
    HDC dc = GetDC(wnd);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
    Pixels pixels = FromDC(mem, rc.right, rc.bottom);
    // The original bitmap is selected back first, because GDI does not delete an object that is
    // still selected into a DC.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(wnd, dc);
    return pixels;
}

Pixels Pixels::FromPpmFile(const std::string& path) {
    // "P6", width, height, 255, one white-space byte, then RGB triples.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Takes the single white-space byte that >> leaves after the maximum value, so the pixel data
    // starts on the next byte.
    in.get();
    // Anything else returns an empty 0 by 0 image.
    if (!in || magic != "P6" || width <= 0 || height <= 0 || maxValue != 255) return Pixels();
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return Pixels();
    Pixels pixels(width, height);
    for (size_t i = 0; i < pixels.data_.size(); ++i) {
        const unsigned char* rgb = &bytes[i * 3];
        // Bytes 0x12, 0x34, 0x56 become 0x00123456.
        pixels.data_[i] = (unsigned(rgb[0]) << 16) | (unsigned(rgb[1]) << 8) | rgb[2];
    }
    return pixels;
}

int Pixels::Count(unsigned rgb, const RECT* area) const {
    RECT all = {0, 0, width_, height_};
    // Right and bottom are exclusive, and the rectangle is clipped to the image: {-5, -5, 3, 3} on
    // a 10 by 10 image counts the 9 pixels of the top-left 3 by 3 corner.
    const RECT& r = area ? *area : all;
    int count = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x)
            if (At(x, y) == rgb) ++count;
    return count;
}

bool Pixels::SavePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    // The file is closed on every return, the error path below included.
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "wb"), fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    // On an error, libpng comes back here through longjmp; the structures are freed and false is
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            unsigned p = At(x, y);
            // Each 0x00RRGGBB value is split into R, G and B bytes, in that order.
            row[x * 3] = static_cast<unsigned char>(p >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace testing_harness

namespace testing_harness {

// Under Wine: PEB::GdiSharedHandleTable holds 64K entries of 24 bytes on
// x64 (16 on x86) with the object type at byte 14 (10), 0 when free.
DWORD GdiObjectCount() {
    // A nonzero count is taken as it is; zero is treated as uncounted, and the handle table is
    // walked instead.
    DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted) return counted;
    using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    // Looked up at run time, so the program needs no import of it.
    auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    // Without the function or its answer, 0 is returned.
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return 0;
    const bool wide = sizeof(void*) == 8;
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    // The table pointer is read from the process environment block at an offset chosen by pointer
    // size; no table means 0.
    const BYTE* table = *reinterpret_cast<BYTE* const*>(peb + (wide ? 0xF8 : 0x94));
    if (!table) return 0;
    for (int i = 0; i < 0x10000; ++i)
        if (table[i * (wide ? 24 : 16) + (wide ? 14 : 10)]) ++counted;
    return counted;
}

std::string TestOutputPath(const std::string& name) {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Cut after the last backslash, so `name` lands in the program's folder. With no backslash,
    // npos + 1 wraps to 0, which leaves `name` alone.
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + name;
}

}  // namespace testing_harness
