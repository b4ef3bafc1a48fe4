// A program's layout table: one row for each dialog, property page, form
// pane and drawn window a person reads, and how its faults are found
// (DialogLayout.h, DrawnText.h). A new dialog is checked by adding a row.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace testing_harness {

struct LayoutRow {
    const char* name;  // a test name: letters and digits
    // Shows the window, returns what in it does not read whole, and closes
    // what it opened.
    std::function<std::vector<std::string>()> faults;
};

inline void PrintTo(const LayoutRow& row, std::ostream* out) {
    *out << row.name;
}

// How a row is looked at: in which unit system and colour scheme (0 or 1).
enum class Units { kEnglish, kMetric };
using LayoutLook = std::tuple<LayoutRow, Units, int>;
// "<row>_<English|Metric>_Scheme<n>".
std::string LayoutLookName(const ::testing::TestParamInfo<LayoutLook>& info);

// The modal dialog whose caption holds `caption`, opened by `open` (a
// command, a click), with each page of its tab controls chosen in turn
// (LayoutFaultsOfEveryPage); its pictures are kept as `<picture>-<page>.png`
// beside the test program; then it is closed with `closeId`. A dialog that did
// not come is a fault too.
std::vector<std::string> FaultsOfDialogOpenedBy(const char* caption,
                                                const std::function<void()>& open,
                                                const std::string& picture, int closeId = IDCANCEL);
// The row `name` of such a dialog; its pictures are `<program>-layout-<name>`.
LayoutRow DialogRow(const std::string& program, const char* name, const char* caption,
                    std::function<void()> open, int closeId = IDCANCEL);

}  // namespace testing_harness
