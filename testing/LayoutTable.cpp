/*
 * Checks a modal dialog by registering a ModalDriver handler for its caption before running the
 * command that opens it. The handler shows the dialog, collects the faults of each page, and
 * presses the closing button. DialogRow wraps that into a layout row, and LayoutLookName names
 * each test case.
 */
#include "LayoutTable.h"

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "WindowHelpers.h"

namespace testing_harness {

std::vector<std::string> FaultsOfDialogOpenedBy(const char* caption,
                                                const std::function<void()>& open,
                                                const std::string& picture, int closeId) {
    std::vector<std::string> faults;
    bool came = false;
    // Registered before open, so it is in place when the dialog comes up.
    ModalDriver::Instance().Handle(caption, [&](HWND dialog) {
        came = true;
        // On screen as its modal loop shows it once idle, so that every
        // control has its font and text.
        ::ShowWindow(dialog, SW_SHOW);
        ::UpdateWindow(dialog);
        PumpPending();
        faults = LayoutFaultsOfEveryPage(dialog, picture);
        ModalDriver::PressButton(dialog, closeId);
    });
    open();
    // Lets pending messages run before came is checked.
    PumpPending();
    if (!came) faults.push_back(std::string("the dialog \"") + caption + "\" did not open");
    return faults;
}

LayoutRow DialogRow(const std::string& program, const char* name, const char* caption,
                    std::function<void()> open, int closeId) {
    const std::string picture = program + "-layout-" + name;
    // The lambda keeps copies of open, picture and closeId, and the caption pointer itself.
    return {name, [=] { return FaultsOfDialogOpenedBy(caption, open, picture, closeId); }};
}

std::string LayoutLookName(const ::testing::TestParamInfo<LayoutLook>& info) {
    // Row "Options", metric, scheme 1 gives "Options_Metric_Scheme1".
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Units::kMetric ? "_Metric" : "_English") + "_Scheme" +
           std::to_string(std::get<2>(info.param));
}

}  // namespace testing_harness
