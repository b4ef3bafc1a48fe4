/*
 * Implements the helpers the dialog tests share: checking that a field retyped back to its shown
 * text is still taken, scripted answers to the change warning and to file dialogs, a test program
 * folder under the temp folder, a half-length copy of a file, screenshots, and a field's text with
 * its unit. The helpers rely on ModalDriver, so each answer or handler is registered before the
 * press or call that raises its box, and it runs when that box appears.
 */
#include "torvane/ui/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <commdlg.h>
#include <cstdio>
#include <dlgs.h>

#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/ProgramFolder.h"
#include "common/SimSpec.h"

namespace torvane {

// The text appended to the shown value: "0" after a shown decimal keeps the value, "4" changes it
// by less than the last shown decimal.
const RetypedValue kRetypedValues[2] = {
    {"the same value with another decimal", "0", false},
    {"a change finer than the shown decimals", "4", true},
};

void ExpectRetypedValueTaken(HWND dialog, int id, const std::string& other, int leaveTo,
                             const std::function<std::string()>& result) {
    const std::string shown = TextOf(dialog, id);
    // Both readings are taken before typing, so the change and the return can each be compared;
    // every entry is committed by moving the focus to leaveTo.
    const std::string before = result();
    SCOPED_TRACE("control " + std::to_string(id) + " showing \"" + shown + "\" changed to \"" + other + "\"");
    TypeInto(dialog, id, other);
    FocusOn(dialog, leaveTo);
    EXPECT_NE(before, result()) << "the changed value was not taken";
    TypeInto(dialog, id, shown);
    FocusOn(dialog, leaveTo);
    // The control must show exactly the typed-back text, and the result must equal what it was
    // before the first change.
    EXPECT_EQ(shown, TextOf(dialog, id));
    EXPECT_EQ(before, result()) << "the value typed back was not taken";
}

void PressOkRefusedThenConfirmed(HWND dialog) {
    using testing_harness::ModalDriver;
    ModalDriver::Instance().Answer("Important!", IDCANCEL);
    ModalDriver::PressButton(dialog, IDOK);
    testing_harness::PumpPending();
    EXPECT_TRUE(::IsWindow(dialog));
    ModalDriver::Instance().Answer("Important!", IDOK);
    ModalDriver::PressButton(dialog, IDOK);
}

std::string UseTestProgramFolder(const std::string& name, const std::string& componentFolder) {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPath returns a path ending in a backslash, so the name is appended directly.
    const std::string folder = std::string(temp) + name;
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\" + componentFolder).c_str(), nullptr);
    char current[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, current);
    ::SetCurrentDirectoryA(folder.c_str());
    // ProgramFolderRecord runs while the new folder is the current directory, and the previous
    // directory is restored afterwards.
    ProgramFolderRecord();
    ::SetCurrentDirectoryA(current);
    return folder;
}

void WriteCutCopy(const std::string& from, const std::string& to) {
    std::string content;
    FILE* in = fopen(from.c_str(), "rb");
    // ASSERT in a void function fails the test and returns from it, so nothing is written.
    ASSERT_NE(nullptr, in);
    char buffer[4096];
    content.assign(buffer, fread(buffer, 1, sizeof buffer, in));
    fclose(in);
    FILE* out = fopen(to.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    // Writes half of the bytes read, rounded down.
    fwrite(content.data(), 1, content.size() / 2, out);
    fclose(out);
}

void AnswerFileDialog(const char* caption, const std::string& path) {
    // The path is captured by value because the handler runs later, when the file dialog appears;
    // it is put into the file-name box (cmb13) before OK is pressed.
    testing_harness::ModalDriver::Instance().Handle(caption, [path](HWND box) {
        ::SendMessageA(box, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(path.c_str()));
        testing_harness::ModalDriver::PressButton(box, IDOK);
    });
}

void SaveScreenshot(HWND window, const std::string& fileName) {
    // The harness drives a modal dialog before its loop has shown it.
    ::ShowWindow(window, SW_SHOW);
    ::UpdateWindow(window);
    testing_harness::PumpPending();
    ::CreateDirectoryA(TEST_ARTIFACT_DIR, nullptr);
    EXPECT_TRUE(testing_harness::Pixels::FromWindow(window).SavePng(std::string(TEST_ARTIFACT_DIR) + "\\" +
                                                                   fileName));
}

std::string FormattedWithUnits(const CSimSpec& field) {
    CString text;
    field.FormatWithUnits(text);
    return std::string(text.GetString());
}

}  // namespace torvane
