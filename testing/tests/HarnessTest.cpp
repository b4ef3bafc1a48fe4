#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "DrawnText.h"
#include "HostCommand.h"
#include "InkGroups.h"
#include "InputRetry.h"
#include "ScreenText.h"
#include "ModalDriver.h"
#include "ProgramProcess.h"
#include "WindowHelpers.h"

using namespace testing_harness;

TEST(Window, IsCreatedPaintedAndReadBack) {
    const COLORREF red = RGB(200, 10, 20);
    HWND wnd = CreateTestWindow(120, 80, [red](HDC dc, const RECT& client) {
        HBRUSH brush = CreateSolidBrush(red);
        RECT left = {0, 0, client.right / 2, client.bottom};
        FillRect(dc, &left, brush);
        DeleteObject(brush);
    });
    ASSERT_NE(wnd, nullptr);
    InvalidateRect(wnd, nullptr, TRUE);
    UpdateWindow(wnd);
    Pixels pixels = Pixels::FromWindow(wnd);
    ASSERT_EQ(pixels.width(), 120);
    ASSERT_EQ(pixels.height(), 80);
    EXPECT_EQ(pixels.At(10, 40), Rgb(red));
    EXPECT_NE(pixels.At(100, 40), Rgb(red));
    RECT left = {0, 0, 60, 80};
    EXPECT_EQ(pixels.Count(Rgb(red), &left), 60 * 80);
    EXPECT_TRUE(pixels.SavePng("harness_window.png"));
    DestroyWindow(wnd);
    DeleteFileA("harness_window.png");
}

TEST(Window, MemoryDcPixelsAndPng) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, 40, 30};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(mem, 5, 7, RGB(0, 0, 255));
    Pixels pixels = Pixels::FromDC(mem, 40, 30);
    EXPECT_EQ(pixels.At(5, 7), 0x0000FFu);
    EXPECT_EQ(pixels.At(6, 7), 0xFFFFFFu);
    EXPECT_TRUE(pixels.SavePng("harness_dc.png"));
    FILE* f = fopen("harness_dc.png", "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(fread(magic, 1, 8, f), 8u);
    fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    DeleteFileA("harness_dc.png");
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

// Wine draws the caption buttons with its own symbol font (in "Marlett" the
// letter "r" is the close cross) and dialog text in its own faces; without
// them, captions show letters and text measures differently.
TEST(WineSetUp, ItsOwnFontsAreInstalled) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (const char* face : {"Marlett", "Tahoma", "MS Sans Serif"}) {
        HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
        HGDIOBJ old = SelectObject(dc, font);
        char used[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof used, used);
        EXPECT_STREQ(face, used) << "the font mapper put another face in its place";
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST(ModalDriver, AnswersAndRecordsAMessageBox) {
    ModalDriver& driver = ModalDriver::Instance();
    driver.Answer("Save Changes", IDNO);
    int result = MessageBoxA(nullptr, "Save the engine?", "Save Changes",
                             MB_YESNOCANCEL | MB_ICONWARNING);
    EXPECT_EQ(result, IDNO);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    const BoxRecord& box = driver.Boxes()[0];
    EXPECT_EQ(box.caption, "Save Changes");
    EXPECT_EQ(box.text, "Save the engine?");
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_TRUE(box.scripted);
    EXPECT_TRUE(box.HasButton(IDYES));
    EXPECT_TRUE(box.HasButton(IDNO));
    EXPECT_TRUE(box.HasButton(IDCANCEL));
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST(ModalDriver, AnswersBoxesInScriptOrder) {
    ModalDriver& driver = ModalDriver::Instance();
    driver.Answer("First", IDCANCEL);
    driver.Answer("", IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "a", "First", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "b", "Second", MB_OKCANCEL | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(driver.Boxes()[1].icon, BoxIcon::Information);
}

TEST(ModalDriver, HandlesADialogWithAnAction) {
    ModalDriver& driver = ModalDriver::Instance();
    bool seen = false;
    driver.Handle("Question", [&seen](HWND box) {
        seen = IsWindowVisible(box) != FALSE;
        ModalDriver::PressButton(box, IDRETRY);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "again?", "Question", MB_RETRYCANCEL), IDRETRY);
    EXPECT_TRUE(seen);
}

TEST(ModalDriver, UnscriptedBoxFailsTheTestAndIsCancelled) {
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        result = MessageBoxA(nullptr, "Nobody expects this", "Surprise", MB_OKCANCEL),
        "Unexpected box \"Surprise\": Nobody expects this");
    EXPECT_EQ(result, IDCANCEL);
}

TEST(ModalDriver, UnscriptedOkOnlyBoxIsClosed) {
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = MessageBoxA(nullptr, "Note", "Plain", MB_OK), "Plain");
    EXPECT_EQ(result, IDOK);
}

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A visible modeless dialog without controls, with this caption.
HWND ShowModelessDialog(const wchar_t* caption) {
    // DLGTEMPLATE, then the menu, class and caption arrays (WORD aligned).
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    dialog->cx = 120;
    dialog->cy = 40;
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    for (const wchar_t* c = caption; *c; ++c) words.push_back(static_cast<WORD>(*c));
    words.push_back(0);
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(words.data()),
                                      nullptr, PlainDialogProc, 0);
}

}  // namespace

// A box whose loop runs only a moment, as a print job's cancel box is served
// by the job's abort procedure between two steps of the job: its script runs
// from the messages the loop takes, however soon the box goes again.
TEST(ModalDriver, ServesABoxFromTheFirstMessagesItsLoopTakes) {
    ModalDriver& driver = ModalDriver::Instance();
    bool served = false;
    driver.Handle("Brief", [&served](HWND) { served = true; });
    HWND box = ShowModelessDialog(L"Brief");
    ASSERT_NE(nullptr, box);
    PumpPending();
    DestroyWindow(box);
    EXPECT_TRUE(served);
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

// A box hidden again after it was activated is answered once shown. The
// time its loop runs with it hidden is limited (a box that stays hidden
// fails the running test and is answered all the same, so that its loop
// ends); the time before its loop first runs (its initialisation) is not.
class HiddenBoxTest : public ::testing::Test {
protected:
    void SetUp() override { driver_.SetHiddenBoxLimit(300); }
    void TearDown() override {
        if (box_ != nullptr) DestroyWindow(box_);
        driver_.SetHiddenBoxLimit(limit_);
    }

    // Activates a box of `caption` and hides it again; `served_` tells when
    // the driver acted on it.
    void ShowAndHideBox(const std::string& caption) {
        driver_.Handle(caption, [this](HWND) { served_ = true; });
        box_ = ShowModelessDialog(std::wstring(caption.begin(), caption.end()).c_str());
        ASSERT_NE(nullptr, box_);
        ShowWindow(box_, SW_HIDE);
    }

    ModalDriver& driver_ = ModalDriver::Instance();
    const DWORD limit_ = driver_.HiddenBoxLimit();
    HWND box_ = nullptr;
    bool served_ = false;
};

TEST_F(HiddenBoxTest, ABoxThatStaysHiddenWhileItsLoopRunsFailsTheTest) {
    ASSERT_NO_FATAL_FAILURE(ShowAndHideBox("Hidden"));
    EXPECT_NONFATAL_FAILURE(PumpUntil([&] { return served_; }, 5000), "\"Hidden\" stayed hidden for 300 ms");
    EXPECT_TRUE(served_);
}

TEST_F(HiddenBoxTest, ALongInitialisationBeforeTheLoopDoesNotCount) {
    ASSERT_NO_FATAL_FAILURE(ShowAndHideBox("Slow"));
    // The box's initialisation holds its thread past the limit: only time
    // makes the wait long.
    Sleep(600);
    // Its loop runs a little with the box still hidden, then shows it.
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(served_);
    ShowWindow(box_, SW_SHOW);
    EXPECT_TRUE(PumpUntil([&] { return served_; }, 5000));
}

TEST(DeathTest, ExitCode9999IsSeenByTheParent) {
    EXPECT_EXIT(ExitProcess(9999), ::testing::ExitedWithCode(9999), "");
}

TEST(Helpers, PumpUntilSeesAPostedMessageAndTimesOut) {
    HWND wnd = CreateTestWindow(50, 50, nullptr, "posted");
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(FindWindowOf("HarnessTestWindow", "posted"), wnd);
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(wnd));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 2000));
    EXPECT_EQ(FindWindowOf("HarnessTestWindow", "posted"), nullptr);
    // A condition that never holds: PumpUntil gives up once its time is over.
    EXPECT_FALSE(PumpUntil([] { return false; }, 50));
}

// A message the pre-translation takes is not dispatched; the others are.
TEST(Helpers, PumpUntilOffersEachMessageToThePreTranslationFirst) {
    HWND wnd = CreateTestWindow(50, 50, nullptr, "pre-translated");
    ASSERT_NE(wnd, nullptr);
    int taken = 0;
    const PreTranslate takeClose = [&](MSG& msg) { return msg.message == WM_CLOSE && ++taken > 0; };
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return taken == 1; }, 2000, takeClose));
    EXPECT_TRUE(IsWindow(wnd));
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 2000));
    EXPECT_EQ(1, taken);
}

// The input rule: an input goes again only while the program did not take
// it, each retry counted with its reason; one the program took without its
// effect, or one lost every time, is a failure.
TEST(InputRule, SendsAgainOnlyWhatTheProgramDidNotTake) {
    // What each send comes to: "acted", "taken" (no effect, and the program
    // took it), "unsendable", or why the program did not take it.
    struct Case {
        std::vector<std::string> fates;
        int sends;
        std::vector<std::string> retries;
        std::string failure;  // a part of it; empty when the input acted
    } cases[] = {
        {{"acted"}, 1, {}, ""},
        {{"the window was not active", "acted"}, 2, {"a key: the window was not active"}, ""},
        {{"taken", "acted"}, 1, {}, "the program took a key, and it did not act"},
        {{"lost once", "taken"}, 2, {"a key: lost once"}, "the program took a key, and it did not act"},
        {{"lost a", "lost b", "lost c", "acted"}, 3, {"a key: lost a", "a key: lost b"},
         "a key was lost 3 times (the last time: lost c)"},
        {{"unsendable", "acted"}, 1, {}, "a key could not be sent: no window"},
    };
    for (const Case& c : cases) {
        int sends = 0;
        std::vector<std::string> retries;
        const auto fate = [&] { return c.fates[static_cast<size_t>(sends - 1)]; };
        const std::string failure = SendUntilActed(
            {RetryKind::TabClick, "a key",
             [&] {
                 ++sends;
                 return fate() == "unsendable" ? std::string("no window") : std::string();
             },
             [&] { return fate() == "acted"; }, [&] { return fate() == "taken" ? std::string() : fate(); }},
            [&](RetryKind kind, const std::string& reason) {
                EXPECT_EQ(RetryKind::TabClick, kind);
                retries.push_back(reason);
            });
        const std::string fates = ::testing::PrintToString(c.fates);
        EXPECT_EQ(c.sends, sends) << fates;
        EXPECT_EQ(c.retries, retries) << fates;
        if (c.failure.empty()) EXPECT_EQ("", failure) << fates;
        else EXPECT_NE(std::string::npos, failure.find(c.failure)) << fates << ": " << failure;
    }
}

TEST(Helpers, TypeTextAndClickReachControls) {
    HWND wnd = CreateTestWindow(200, 100);
    HWND edit = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 20, wnd,
                              reinterpret_cast<HMENU>(101), GetModuleHandleA(nullptr), nullptr);
    HWND check = CreateWindowA("BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 30,
                               150, 20, wnd, reinterpret_cast<HMENU>(102),
                               GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(FindControl(wnd, 101), edit);
    TypeText(edit, "4.030");
    EXPECT_EQ(ControlText(edit), "4.030");
    Click(check);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    DestroyWindow(wnd);
}

TEST(Screen, IsReadAsTheDisplayItselfShowsIt) {
    // Stripes a pixel wide in three colours: a shift or a changed colour shows.
    const COLORREF stripes[] = {RGB(200, 10, 20), RGB(10, 160, 30), RGB(20, 30, 220)};
    HWND wnd = CreateTestWindow(150, 60, [&stripes](HDC dc, const RECT& client) {
        for (int x = 0; x < client.right; ++x) {
            HBRUSH brush = CreateSolidBrush(stripes[x % 3]);
            const RECT line = {x, 0, x + 1, client.bottom};
            FillRect(dc, &line, brush);
            DeleteObject(brush);
        }
    });
    ASSERT_NE(wnd, nullptr);
    SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT area;
    GetClientRect(wnd, &area);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const int width = area.right - area.left, height = area.bottom - area.top;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    Pixels read;
    EXPECT_TRUE(PumpUntil([&] {
        read = CaptureScreen(&area);
        if (read.width() != width || read.height() != height) return false;
        for (int x = 0; x < width; ++x)
            if (read.At(x, height / 2) != Rgb(stripes[x % 3])) return false;
        return true;
    })) << "the window's stripes were not read from the screen";

    // The same area as the display server gives it to a program of its own.
    const std::string shot = HostScratchDir() + "/screen-as-shown.ppm";
    ASSERT_TRUE(RunHostCommand("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) +
                               "+" + std::to_string(area.left) + "+" +
                               std::to_string(area.top) + " +repage -depth 8 'ppm:" + shot + "'", 30000)
                    .Succeeded());
    const Pixels shown = Pixels::FromPpmFile(WindowsPathOf(shot));
    DeleteFileA(WindowsPathOf(shot).c_str());
    ASSERT_EQ(shown.width(), width);
    ASSERT_EQ(shown.height(), height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += read.At(x, y) != shown.At(x, y);
    EXPECT_EQ(differing, 0);
    DestroyWindow(wnd);

    // The whole screen, and of an area partly off the screen the part on it.
    const Pixels whole = CaptureScreen();
    EXPECT_EQ(whole.width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(whole.height(), GetSystemMetrics(SM_CYSCREEN));
    const RECT overTheCorner = {-10, -20, 30, 40};
    const Pixels corner = CaptureScreen(&overTheCorner);
    EXPECT_EQ(corner.width(), 30);
    EXPECT_EQ(corner.height(), 40);
    const RECT offTheScreen = {-50, -50, -10, -10};
    EXPECT_EQ(CaptureScreen(&offTheScreen).width(), 0);
}

TEST(HostCommand, RunsAHostShellCommandAndReturnsItsOutputAndStatus) {
    // Quotes, backslashes and dollars reach the shell as written.
    HostCommandResult echo = RunHostCommand("printf '%s|' \"a b\" 'c\\\"d' x\\\\y; echo $((6*7))", 30000);
    ASSERT_TRUE(echo.finished) << echo.output;
    EXPECT_EQ(echo.exitCode, 0);
    EXPECT_EQ(echo.output, "a b|c\\\"d|x\\y|42\n");
    // A failing command's status and error output come back.
    HostCommandResult failing = RunHostCommand("echo gone >&2; exit 3", 30000);
    ASSERT_TRUE(failing.finished);
    EXPECT_EQ(failing.exitCode, 3);
    EXPECT_FALSE(failing.Succeeded());
    EXPECT_EQ(failing.output, "gone\n");
}

TEST(HostCommand, FilesAreSharedThroughTheScratchFolder) {
    std::string scratch = HostScratchDir();
    ASSERT_FALSE(scratch.empty());
    EXPECT_EQ(scratch[0], '/');
    std::string expected = EnvironmentValue("TEST_SCRATCH_DIR");
    if (!expected.empty()) {
        EXPECT_EQ(scratch, expected);
    }
    // A file the host writes is read here through its Windows path, and back.
    std::string unixFile = scratch + "/shared file.txt";
    ASSERT_TRUE(RunHostCommand("echo from the host > '" + unixFile + "'").Succeeded());
    std::string windowsFile = WindowsPathOf(unixFile);
    EXPECT_EQ(windowsFile.substr(0, 3), "Z:\\");
    EXPECT_NE(GetFileAttributesA(windowsFile.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(UnixPathOf(windowsFile), unixFile);
    EXPECT_EQ(RunHostCommand("cat '" + unixFile + "'").output, "from the host\n");
    EXPECT_TRUE(DeleteFileA(windowsFile.c_str()));
    // Wine's temporary folder has a Unix path too.
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    std::string tempUnix = UnixPathOf(temp);
    ASSERT_FALSE(tempUnix.empty());
    EXPECT_TRUE(RunHostCommand("test -d '" + tempUnix + "'").Succeeded());
}

// A dialog of controls made to fit or not, in the dialog font, or in
// `font` (null: none given, so the controls draw in the system font).
class LayoutFixture {
public:
    explicit LayoutFixture(HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) : font_(font) {
        // A plain window: the modal driver would take a dialog for a box.
        dialog_ = CreateWindowExA(0, "STATIC", "Layout", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~LayoutFixture() { DestroyWindow(dialog_); }
    HWND Add(const char* windowClass, const char* text, DWORD style, int x, int y, int width, int height,
             int id) {
        HWND control = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                       dialog_, HMENU(INT_PTR(id)), nullptr, nullptr);
        if (font_ != nullptr) SendMessageA(control, WM_SETFONT, WPARAM(font_), 0);
        return control;
    }
    HWND dialog() const { return dialog_; }

private:
    HWND dialog_;
    HFONT font_;
};

TEST(DialogLayout, FindsCutTextsOverlapsAndControlsOutsideTheirWindow) {
    const struct Case {
        const char* what;
        const char* windowClass;
        const char* text;
        DWORD style;
        int x, y, width, height;
        bool fault;
    } cases[] = {
        {"a label that fits", "STATIC", "Bore:", SS_LEFT, 10, 10, 100, 14, false},
        {"a cut label", "STATIC", "Torque Converter Speed:", SS_RIGHT, 10, 10, 40, 14, true},
        {"a wrapped label taller than its control", "STATIC", "Wedge Stock Ports And Valves", SS_LEFT, 10, 10, 80, 30,
         true},
        {"a wrapped label that fits", "STATIC", "Wedge Stock Ports And Valves", SS_LEFT, 10, 10, 80, 60, false},
        {"a group box title that fits", "BUTTON", "Single Phase Test", BS_GROUPBOX, 10, 10, 200, 100, false},
        {"a cut group box title", "BUTTON", "Single Phase Test", BS_GROUPBOX, 10, 10, 60, 100, true},
        {"a cut push button caption", "BUTTON", "Search for Cam Files", BS_PUSHBUTTON, 10, 10, 50, 22, true},
        {"a check box caption past its control's edge", "BUTTON", "Maintain Current Displacement", BS_AUTOCHECKBOX,
         10, 10, 120, 16, true},
        {"a check box caption with room beside its mark", "BUTTON", "Maintain Current Displacement",
         BS_AUTOCHECKBOX, 10, 10, 220, 16, false},
        {"a radio button caption past its control's edge", "BUTTON", "Exclude", BS_AUTORADIOBUTTON, 10, 10, 40, 16,
         true},
        {"a control below the window's bottom", "LISTBOX", "", 0, 10, 250, 100, 80, true},
        {"a label lower than its font", "STATIC", "powerglide-eighth.qlt", SS_LEFT, 10, 10, 200, 9, true},
        {"a sunken label whose edge leaves its font too little room", "STATIC", "powerglide-eighth.qlt",
         SS_LEFT | SS_SUNKEN, 10, 10, 200, 14, true},
        {"a sunken label with room for its font", "STATIC", "powerglide-eighth.qlt", SS_LEFT | SS_SUNKEN, 10, 10, 200,
         20, false},
        {"an edit box lower than its font", "EDIT", "3.250", WS_BORDER, 10, 10, 60, 12, true},
        {"an empty one too", "EDIT", "", WS_BORDER, 10, 10, 60, 12, true},
        {"an edit box that holds its font", "EDIT", "3.250", WS_BORDER, 10, 10, 60, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutFixture fixture;
        fixture.Add(c.windowClass, c.text, c.style, c.x, c.y, c.width, c.height, 100);
        EXPECT_EQ(c.fault, !testing_harness::LayoutFaults(fixture.dialog()).empty());
    }
    LayoutFixture fixture;
    fixture.Add("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 22, 1);
    fixture.Add("BUTTON", "Cancel", BS_PUSHBUTTON, 60, 10, 60, 22, 2);
    EXPECT_EQ(1u, testing_harness::LayoutFaults(fixture.dialog()).size()) << "two buttons over each other";
    HWND list = fixture.Add("COMBOBOX", "", CBS_DROPDOWNLIST, 150, 10, 60, 100, 3);
    SendMessageA(list, CB_ADDSTRING, 0, LPARAM("GM Powerglide 1.82-Low 2-Speed"));
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(2u, testing_harness::LayoutFaults(fixture.dialog()).size()) << "a drop-down list's cut entry";
}

// The pixels of a caption's cell and of a column on either side of it,
// where the control, made `width` wide, draws it; empty when it does not
// draw the caption whole.
std::vector<unsigned> DrawnCaption(HWND parent, HWND control, int width, const TextInk& ink) {
    RECT at;
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&at), 2);
    SetWindowPos(control, nullptr, 0, 0, width, at.bottom - at.top, SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    const Pixels screen = Pixels::FromWindow(parent);
    const RECT area = {at.left, at.top, at.left + width, at.bottom};
    const std::vector<POINT> found = FindText(screen, area, ink, 1);
    std::vector<unsigned> cell;
    if (found.empty()) return cell;
    for (int y = found[0].y; y < found[0].y + ink.Height(); ++y)
        for (int x = found[0].x - 1; x <= found[0].x + ink.Width(); ++x) cell.push_back(screen.At(x, y));
    return cell;
}

// What the check lets through reads whole on the screen: at the narrowest
// width the check passes, each control draws its caption as it does with
// room to spare, clear of its mark, edge and frame, in the font it has (a
// dialog's, or none: the system font, as the print preview's buttons have).
TEST(DialogLayout, ACaptionTheCheckPassesIsDrawnAsWithRoomToSpare) {
    HFONT dialogFont = MakePointFont(80, "MS Sans Serif");
    const struct Case {
        const char* what;
        DWORD style;
        const char* text;
        HFONT font;  // null: none given
    } cases[] = {
        {"a check box", BS_AUTOCHECKBOX, "Maintain Current Displacement", dialogFont},
        {"a radio button", BS_AUTORADIOBUTTON, "Exclude", dialogFont},
        {"a radio button in the system font", BS_AUTORADIOBUTTON, "Single", nullptr},
        {"a push button", BS_PUSHBUTTON, "Peak Horsepower", dialogFont},
        {"a push button in the system font", BS_PUSHBUTTON, "Zoom Out", nullptr},
        {"a default push button in the system font", BS_DEFPUSHBUTTON, "Zoom Out", nullptr},
        {"a group box", BS_GROUPBOX, "Single Phase Test", dialogFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutFixture fixture(c.font);
        const int height = (c.style & BS_TYPEMASK) == BS_GROUPBOX ? 60 : 24;
        HWND control = fixture.Add("BUTTON", c.text, c.style, 10, 10, 1, height, 100);
        int width = 1;
        while (width < 300 && !LayoutFaults(fixture.dialog()).empty())
            SetWindowPos(control, nullptr, 0, 0, ++width, height, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_LT(width, 300) << "the check passes no width";
        const TextInk ink(c.text, c.font != nullptr ? c.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        const std::vector<unsigned> roomy = DrawnCaption(fixture.dialog(), control, width + 100, ink);
        ASSERT_FALSE(roomy.empty()) << "not drawn whole with room to spare";
        EXPECT_TRUE(DrawnCaption(fixture.dialog(), control, width, ink) == roomy)
            << "drawn otherwise at " << width << " pixels, the narrowest the check passes";
    }
    DeleteObject(dialogFont);
}

namespace {

// `text` reading upwards, its centre at (x, y) and its top to the left, in
// `face`; the way the charts draw their y titles.
void DrawTurned(HDC dc, const char* face, int x, int y, const char* text) {
    HFONT font = CreateFontA(-11, 0, 900, 900, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    TextOutA(dc, x, y, text, static_cast<int>(strlen(text)));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, old);
    DeleteObject(font);
}

// A painting, and whether a check of what it draws finds a fault.
struct PaintingCase {
    const char* what;
    std::function<void(HDC)> paint;
    bool faulty;
};

void ExpectFaultsFound(const std::vector<PaintingCase>& cases,
                       const std::function<std::vector<std::string>(const testing_harness::Drawing&)>& check) {
    for (const PaintingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = check(testing_harness::DrawingBy(c.paint));
        EXPECT_EQ(c.faulty, !faults.empty()) << (faults.empty() ? "" : faults[0]);
    }
}

}  // namespace

// Two words written on a picture, one level and one turned: the change
// shows two groups, each about as tall across its line as the font's
// letters, whichever way the line runs.
TEST(InkGroups, ChangedInkFallsIntoWordsAsTallAcrossTheirLinesAsTheFont) {
    const char text[] = "Best Result#(X)";
    const auto font = [](int tenthsOfDegrees) {
        return CreateFontA(-20, 0, tenthsOfDegrees, tenthsOfDegrees, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
    };
    HFONT level = font(0), turned = font(300);
    bool written = false;
    HWND window = testing_harness::CreateTestWindow(300, 200, [&](HDC dc, const RECT& area) {
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (!written) return;
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, level);
        TextOutA(dc, 10, 10, text, int(strlen(text)));
        SelectObject(dc, turned);
        TextOutA(dc, 60, 180, text, int(strlen(text)));
        SelectObject(dc, old);
    });
    const auto picture = [window] {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return testing_harness::Pixels::FromWindow(window);
    };
    const testing_harness::Pixels blank = picture();
    written = true;
    const std::vector<std::vector<POINT>> words = testing_harness::ChangedInkGroups(blank, picture(), 10);
    const double letters = testing_harness::InkHeight(testing_harness::TextInk(text, level));
    DestroyWindow(window);
    DeleteObject(level);
    DeleteObject(turned);

    ASSERT_EQ(2u, words.size());
    EXPECT_GT(letters, 15.0);
    for (const std::vector<POINT>& word : words)
        EXPECT_NEAR(letters, testing_harness::ThicknessAcross(word), 2.5) << word[0].x << ", " << word[0].y;
}

TEST(DrawnText, FindsTextsCutByTheirCellOutsideTheAreaOrOverOneAnother) {
    const std::vector<PaintingCase> cases = {
        {"two texts apart, one whole in its cell",
         [](HDC dc) {
             TextOutA(dc, 10, 10, "E.T.", 4);
             RECT cell = {10, 40, 200, 60};
             DrawTextA(dc, "14.205", -1, &cell, DT_LEFT);
         },
         false},
        {"a text cut by its cell",
         [](HDC dc) {
             RECT cell = {10, 40, 30, 60};
             DrawTextA(dc, "Torque Converter Speed:", -1, &cell, DT_LEFT);
         },
         true},
        {"a second line below its cell",
         [](HDC dc) {
             RECT cell = {10, 40, 90, 60};
             DrawTextA(dc, "GM Powerglide 1.82-Low 2-Speed", -1, &cell, DT_WORDBREAK);
         },
         true},
        {"a text past the area's right edge", [](HDC dc) { TextOutA(dc, 380, 10, "14.205", 6); }, true},
        {"two texts over each other",
         [](HDC dc) {
             TextOutA(dc, 10, 10, "E.T.", 4);
             TextOutA(dc, 14, 12, "MPH", 3);
         },
         true},
        // A y title turned to read upwards covers a tall narrow box: beside
        // the numbers, not across them.
        {"a turned title beside a number",
         [](HDC dc) { DrawTurned(dc, "Arial", 20, 200, "Power (HP)"); TextOutA(dc, 40, 190, "100", 3); }, false},
        {"a turned title reaching past the area's bottom",
         [](HDC dc) { DrawTurned(dc, "Arial", 20, 380, "Power (HP)"); }, true},
        // A raster font does not turn: its title lies level, across the number.
        {"a raster title asked to turn",
         [](HDC dc) { DrawTurned(dc, "MS Sans Serif", 20, 200, "Power (HP)"); TextOutA(dc, 40, 190, "100", 3); },
         true},
    };
    ExpectFaultsFound(cases, [](const testing_harness::Drawing& drawing) {
        return testing_harness::DrawnTextFaults(drawing.texts, RECT{0, 0, 400, 400});
    });
}

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// "Overlap:38.0" at (100, 100), on a clear or a filled background.
void Label(HDC dc, int mode) {
    SetBkMode(dc, mode);
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 100, 100, "Overlap:38.0", 12);
}

}  // namespace

TEST(DrawnText, FindsTextsALineCrossesAsAPersonSeesThem) {
    const std::vector<PaintingCase> cases = {
        {"a line beside the text", [](HDC dc) { Label(dc, TRANSPARENT); Line(dc, 20, 105, 96, 105); }, false},
        {"a line touching the text's edge", [](HDC dc) { Label(dc, TRANSPARENT); Line(dc, 100, 90, 100, 130); },
         false},
        {"a line through a clear text", [](HDC dc) { Label(dc, TRANSPARENT); Line(dc, 20, 106, 300, 106); }, true},
        {"a line drawn over a filled text", [](HDC dc) { Label(dc, OPAQUE); Line(dc, 20, 106, 300, 106); }, true},
        {"a line passing behind a filled text", [](HDC dc) { Line(dc, 20, 106, 300, 106); Label(dc, OPAQUE); },
         false},
        {"a line ending behind a filled text", [](HDC dc) { Line(dc, 20, 106, 110, 106); Label(dc, OPAQUE); },
         true},
        {"a curve through a clear text",
         [](HDC dc) {
             const POINT curve[] = {{90, 140}, {110, 110}, {130, 100}, {150, 60}};
             Label(dc, TRANSPARENT);
             Polyline(dc, curve, 4);
         },
         true},
        {"a line clipped short of the text",
         [](HDC dc) {
             Label(dc, TRANSPARENT);
             const int saved = SaveDC(dc);
             IntersectClipRect(dc, 20, 100, 96, 130);
             Line(dc, 20, 106, 300, 106);
             RestoreDC(dc, saved);
         },
         false},
        {"a line drawn with no pen",
         [](HDC dc) {
             Label(dc, TRANSPARENT);
             HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_PEN));
             Line(dc, 20, 106, 300, 106);
             SelectObject(dc, old);
         },
         false},
    };
    ExpectFaultsFound(cases, testing_harness::LineCrossingFaults);
}

namespace {

// A ruled table's heading row from x = 20 to `rightRule`, its rules above
// and below, in the GUI font.
void HeadingRow(HDC dc, int rightRule) {
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    Line(dc, 20, 30, rightRule, 30);
    Line(dc, 20, 60, rightRule, 60);
}

}  // namespace

TEST(DrawnText, FindsTableTextsOutOfTheirCells) {
    const std::vector<PaintingCase> cases = {
        {"two headings apart",
         [](HDC dc) { HeadingRow(dc, 220); TextOutA(dc, 25, 38, "Pressure", 8); TextOutA(dc, 125, 38, "Eff %", 5); },
         false},
        {"two headings running into each other",
         [](HDC dc) {
             HeadingRow(dc, 220);
             TextOutA(dc, 25, 38, "Pressure", 8);
             SIZE size;
             GetTextExtentPoint32A(dc, "Pressure", 8, &size);
             TextOutA(dc, 25 + size.cx + 1, 38, "Eff %", 5);
         },
         true},
        {"a heading past the table's right rule",
         [](HDC dc) { HeadingRow(dc, 220); TextOutA(dc, 200, 38, "Pressure", 8); }, true},
        // A title over a wider rule than the table's is no cell.
        {"a title between rules of two lengths",
         [](HDC dc) { Line(dc, 0, 10, 400, 10); HeadingRow(dc, 100); TextOutA(dc, 25, 14, "CALCULATED POWER", 16); },
         false},
    };
    ExpectFaultsFound(cases, testing_harness::TableTextFaults);
}
