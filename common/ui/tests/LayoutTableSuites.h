// The test suites of a program's layout table (LayoutTable.h) over the
// program running in the test process, started once for each suite.
// `Program` gives, as statics: Start(), Stop() and Started(); App(), whose
// Command(id) chooses a menu command and whose App() is the application;
// Doc(), the document it shows; Child(), that document's frame; Form(), its
// form view; and the command ids kUnitsEnglish, kUnitsMetric,
// kWindowsColors and kOwnColors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LayoutTable.h"
#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/SimSpecEditCtrl.h"
#include "common/ui/tests/PaneLayout.h"
#include "common/ui/tests/PrintoutForm.h"

namespace testing_harness {

// A command of the main frame's menus, as a person chooses it.
template <class Program>
std::function<void()> MenuCommand(UINT id) {
    return [id] { Program::App().Command(id); };
}

// The editor of the form's field `id`, opened as Enter opens it.
template <class Program>
std::function<void()> FieldEditorOf(int id) {
    return [id] {
        HWND field = ::GetDlgItem(Program::Form()->m_hWnd, id);
        ::PostMessageA(field, kMsgOpenFieldEditor, WPARAM(field), 0);
    };
}

// Each of `rows` in each unit system and colour scheme, for
// INSTANTIATE_TEST_SUITE_P with LayoutLookName.
inline auto EveryLookOf(const std::vector<LayoutRow>& rows) {
    return ::testing::Combine(::testing::ValuesIn(rows), ::testing::Values(Units::kEnglish, Units::kMetric),
                              ::testing::Values(0, 1));
}

// Each row of the table in each unit system and colour scheme.
template <class Program>
class LayoutTableTestOf : public ::testing::TestWithParam<LayoutLook> {
protected:
    static void SetUpTestSuite() { Program::Start(); }
    static void TearDownTestSuite() { Program::Stop(); }
    void SetUp() override {
        ASSERT_TRUE(Program::Started());
        Program::App().Command(std::get<1>(GetParam()) == Units::kMetric ? Program::kUnitsMetric
                                                                         : Program::kUnitsEnglish);
        Program::App().Command(std::get<2>(GetParam()) == 0 ? Program::kWindowsColors : Program::kOwnColors);
    }
    // The row reads whole, and left no answer it gave a dialog unused.
    void ExpectTheRowReadsWhole() {
        EXPECT_EQ(std::vector<std::string>(), std::get<0>(GetParam()).faults());
        EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    }
};

// Every name a field can take from its choice menu, in both unit systems,
// on a document of its own.
template <class Program>
class FormChoicesTestOf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Program::Start(); }
    static void TearDownTestSuite() { Program::Stop(); }
    static void ExpectEveryChoiceOfEveryFieldWhole() {
        ASSERT_TRUE(Program::Started());
        Program::App().Command(ID_FILE_NEW);
        for (UINT units : {Program::kUnitsEnglish, Program::kUnitsMetric}) {
            Program::App().Command(units);
            EXPECT_EQ(std::vector<std::string>(),
                      FormChoiceFaults(Program::Form(), [](UINT command) { Program::App().Command(command); }))
                << (units == Program::kUnitsMetric ? "metric" : "English");
        }
        CDocument* chosen = Program::Child()->GetActiveDocument();
        chosen->SetModifiedFlag(FALSE);
        chosen->OnCloseDocument();
        PumpPending();
    }
};

// The print preview's button bar over the document's window, as File >
// Print Preview opens it, with its page button showing either text.
template <class Program>
class PreviewBarLayoutTestOf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Program::Start(); }
    static void TearDownTestSuite() { Program::Stop(); }
    // Its pictures are `<program>-layout-PreviewBar-<1|2>.png`.
    static void ExpectEveryButtonWhole(const std::string& program) {
        ASSERT_TRUE(Program::Started());
        Program::App().Command(ID_FILE_PRINT_PREVIEW);
        PreviewPages preview(Program::Child());
        ASSERT_TRUE(preview.IsOpen());
        EXPECT_EQ(std::vector<std::string>(), preview.BarFaults(program + "-layout-PreviewBar"));
        preview.Close();
    }
};

// Every page of the printout, as the printer chosen in Print Setup gets it.
template <class Program>
class PrintedLayoutTestOf : public ::testing::TestWithParam<const Paper*> {
protected:
    static void SetUpTestSuite() { Program::Start(); }
    static void TearDownTestSuite() { Program::Stop(); }
    // `print` draws page `page` of the document on the printer's `dc`.
    void ExpectEveryPageWhole(UINT pageCount, const std::function<void(CDC* dc, UINT page)>& print) {
        ASSERT_TRUE(Program::Started());
        const Paper& paper = *GetParam();
        ChoosePaperInPrintSetup(paper);
        Program::App().Command(ID_FILE_PRINT_SETUP);
        EXPECT_EQ(std::vector<std::string>(), PrintoutFaults(&Program::App().App(), pageCount, print))
            << paper.id;
    }
};

}  // namespace testing_harness
