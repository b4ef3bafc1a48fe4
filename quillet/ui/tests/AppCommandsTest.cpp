// The drag-race program's application and frame commands as a user meets
// them: the about box, the manual and product information with their error
// messages, the two colour schemes and their own colour slots, the display
// preferences in the registry, the low-colour notice and the warning when
// the display goes to low colour.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ModalDriver.h"
#include "ProgramSettings.h"
#include "RunningProgram.h"
#include "WindowHelpers.h"
#include "common/ui/SimulatorApp.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/ui/AppColors.h"
#include "quillet/ui/MainFrame.h"
#include "quillet/ui/QuilletApp.h"

namespace quillet {

namespace {

using testing_harness::ControlText;
using testing_harness::ModalDriver;
using RunningProgram = testing_harness::RunningProgram<CQuilletApp, CMainFrame>;

// Global read by LowColorDisplay. Once a test installs LowColorDisplay as the display query,
// flipping this flag between steps changes whether the program sees a low-colour display.
bool g_lowColorDisplay = false;
bool LowColorDisplay() { return g_lowColorDisplay; }

// SetUp forgets the stored settings and clears the modal scripts, so each test starts with no
// saved preferences. TearDown puts the free-function colour state back to no display query, high
// colour and scheme 1, which the colour test below expects at its first start.
class QuilletAppCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.Forget();
        ModalDriver::Instance().Reset();
    }
    void TearDown() override {
        AppColorsSetDisplayQuery(nullptr);
        AppColorsEnterHighColorMode();
        AppColorsSetScheme(1);
        ModalDriver::Instance().Reset();
    }
    // Reads the preferences the program writes under "Quillet" once a RunningProgram goes out of
    // scope.
    const testing_harness::ProgramSettings settings_{"Quillet"};
};

TEST_F(QuilletAppCommandsTest, TheAboutBoxShowsTheVersionDateAndTexts) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    std::string caption, version, date;
    bool textsFilled = true;
    // The box is modal, so its handler must be registered before the command. The texts are copied
    // out inside the handler, because the box is gone once the handler presses OK.
    ModalDriver::Instance().Handle("About Quillet", [&](HWND box) {
        caption = ControlText(box);
        version = ControlText(::GetDlgItem(box, IDC_ABOUT_VERSION));
        date = ControlText(::GetDlgItem(box, IDC_ABOUT_DATE));
        // textsFilled stays true only if each of the four text controls is non-empty.
        for (int id : {IDC_ABOUT_CONTRIBUTORS, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_DISCLAIMER, IDC_ABOUT_COPY_WARNING})
            textsFilled = textsFilled && !ControlText(::GetDlgItem(box, id)).empty();
        ModalDriver::PressButton(box, IDOK);
    });
    program.Command(ID_APP_ABOUT);
    EXPECT_EQ("About Quillet", caption);
    EXPECT_EQ("4.05", version);
    EXPECT_EQ("February 24, 2003", date);
    EXPECT_TRUE(textsFilled);
}

TEST_F(QuilletAppCommandsTest, AMissingManualOrProductProgramShowsItsNumberedError) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    struct Case {
        UINT command;
        const char* caption;
        const char* text;
    };
    // Each case expects one error box whose caption matches and whose text names the missing item.
    // The driver is reset per case, so index 0 is always this command's box.
    for (const Case& c : {Case{ID_HELP_USER_MANUAL, "User Manual Error", "Quillet User Manual"},
                          Case{kCmdProductInfo, "Halvern Software Error", "Product Information program"}}) {
        ModalDriver::Instance().Reset();
        ModalDriver::Instance().Answer(c.caption, IDOK);
        program.Command(c.command);
        ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size()) << c.caption;
        EXPECT_EQ(c.caption, ModalDriver::Instance().Boxes()[0].caption);
        EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[0].text.find(c.text)) << c.caption;
    }
}

TEST_F(QuilletAppCommandsTest, TheColourCommandsSwitchTheSchemeAndTheChoiceIsWrittenAtExit) {
    {
        RunningProgram program;
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(1, AppColorsGetScheme());
        // Masking with both flags checks two things in one comparison: the item must be checked
        // and must not be greyed.
        EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_COLORS_QUILLET) & (MF_CHECKED | MF_GRAYED));
        program.Command(ID_COLORS_WINDOWS);
        EXPECT_EQ(0, AppColorsGetScheme());
        EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_COLORS_WINDOWS) & (MF_CHECKED | MF_GRAYED));
        EXPECT_EQ(0u, program.MenuState(ID_COLORS_QUILLET) & (MF_CHECKED | MF_GRAYED));
    }
    // Read after the first program's scope has closed, since the choice is written at exit. The
    // Windows scheme gives scheme 0, with highColor 1 and suppress 0.
    testing_harness::StoredPreferences stored = settings_.ReadPreferences();
    EXPECT_EQ(0u, stored.suppress);
    EXPECT_EQ(1u, stored.highColor);
    EXPECT_EQ(0u, stored.scheme);
    {
        RunningProgram program;
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(0, AppColorsGetScheme());  // the stored choice
        program.Command(ID_COLORS_QUILLET);
        EXPECT_EQ(1, AppColorsGetScheme());
    }
    // The second run switched back, so the exit write now stores scheme 1.
    EXPECT_EQ(1u, settings_.ReadPreferences().scheme);
}

TEST(QuilletColorsTest, TheProgramsOwnSlotsFollowTheSharedOnes) {
    struct Case {
        int slot;
        COLORREF windows, quillet;
    };
    // Expected value of each slot under scheme 0 and scheme 1. For example, slot 28 reads 0x808080
    // under scheme 0 but 0xD67563 under scheme 1, while slots 29, 30 and 32 read the same in both.
    const Case cases[] = {{0, 0xC0C0C0, 0xD67563},  {27, 0xC0C0C0, 0xEBB394}, {28, 0x808080, 0xD67563},
                          {29, 0xFFFFFF, 0xFFFFFF}, {30, 0x000000, 0x000000}, {31, 0xC0C0C0, 0xEBB394},
                          {32, 0x808080, 0x808080}};
    // The scheme is set before each lookup because the same slot returns a different value per
    // scheme. The test is not part of the fixture, and it leaves scheme 1 set.
    for (const Case& c : cases) {
        AppColorsSetScheme(0);
        EXPECT_EQ(c.windows, AppColorsGetColor(c.slot)) << c.slot;
        AppColorsSetScheme(1);
        EXPECT_EQ(c.quillet, AppColorsGetColor(c.slot)) << c.slot;
    }
    EXPECT_EQ(33, kQuilletColors.SlotCount());
}

// Two starts on a low-colour display, each showing the notice once and forcing scheme 0. Only the
// start where the box is declined writes suppress 1, and both write highColor 0. A third start
// then shows no box at all.
TEST_F(QuilletAppCommandsTest, OnALowColourDisplayTheNoticeShowsUntilTheUserDeclinesIt) {
    AppColorsSetDisplayQuery(LowColorDisplay);
    g_lowColorDisplay = true;
    for (bool declined : {false, true}) {
        ModalDriver::Instance().Reset();
        ModalDriver::Instance().Handle("Important!", [declined](HWND box) {
            if (declined) {
                ::SendDlgItemMessageA(box, IDC_DONT_SHOW_AGAIN, BM_SETCHECK, BST_CHECKED, 0);
                // BM_SETCHECK only changes the control. Pressing the button also delivers the
                // click, so the dialog records the choice.
                ModalDriver::PressButton(box, IDC_DONT_SHOW_AGAIN);
            }
            ModalDriver::PressButton(box, IDOK);
        });
        {
            RunningProgram program;
            ASSERT_TRUE(program.Started());
            EXPECT_EQ(1u, ModalDriver::Instance().Boxes().size());
            EXPECT_EQ(0, AppColorsGetScheme());
        }
        EXPECT_EQ(declined ? 1u : 0u, settings_.ReadPreferences().suppress);
        EXPECT_EQ(0u, settings_.ReadPreferences().highColor);
    }
    // Declined: the next start shows nothing.
    ModalDriver::Instance().Reset();
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
}

// The query is installed only after the start, so startup sees high colour. WM_SYSCOLORCHANGE then
// makes the frame check the display again.
TEST_F(QuilletAppCommandsTest, TheDisplayGoingToLowColourShowsItsWarningAndGreysTheColourCommands) {
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    AppColorsSetDisplayQuery(LowColorDisplay);
    g_lowColorDisplay = true;
    ModalDriver::Instance().Answer("Important!", IDOK);
    ::SendMessageA(program.FrameWnd(), WM_SYSCOLORCHANGE, 0, 0);
    // Runs queued messages, so the warning and the menu updates happen before the checks.
    testing_harness::PumpPending();
    ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size());
    EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[0].text.find("low color mode"));
    EXPECT_EQ(0, AppColorsGetScheme());
    EXPECT_TRUE(program.MenuState(ID_COLORS_WINDOWS) & MF_GRAYED);
    EXPECT_TRUE(program.MenuState(ID_COLORS_QUILLET) & MF_GRAYED);

    // Back to high colour: no warning, the commands come back.
    g_lowColorDisplay = false;
    // The reset clears the first warning's record, so an empty list proves the return to high
    // colour shows nothing.
    ModalDriver::Instance().Reset();
    ::SendMessageA(program.FrameWnd(), WM_SYSCOLORCHANGE, 0, 0);
    testing_harness::PumpPending();
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
    EXPECT_FALSE(program.MenuState(ID_COLORS_QUILLET) & MF_GRAYED);
}

}  // namespace

}  // namespace quillet
