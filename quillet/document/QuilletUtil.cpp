/*
 * Fills a dialog control with a field's formatted value, or with a fallback text when the field is
 * not valid.
 */
#include "quillet/document/QuilletUtil.h"

#include "common/Assertion.h"
#include "common/SimSpec.h"

namespace quillet {

static const char kAssertModule[] = "QuilletUtil.cpp";

void UtilSetItemSpecTextOrDefault(HWND window, int id, const CSimSpec& spec,
                                  const char* defaultText) {
    APP_ASSERT(IsWindow(window));
    const HWND control = GetDlgItem(window, id);
    APP_ASSERT(control != nullptr);
    CString text;
    if (spec.IsValid()) {
        spec.FormatValue(text);
    } else if (defaultText != nullptr) {
        text = defaultText;
    }
    // An invalid field with no default text leaves the control empty.
    SetWindowTextA(control, text);
}

}  // namespace quillet
