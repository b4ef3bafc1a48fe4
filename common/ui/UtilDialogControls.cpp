/*
 * Wraps the text, selection and focus calls on dialog controls. Each one finds its control through
 * a single helper that asserts that both the window and the control exist. The specification-field
 * setters format a field's value, units or prompt into a string, and all of them end in
 * UtilSetItemText.
 */
#include "common/ui/UtilDialogControls.h"

#include "common/Assertion.h"
#include "common/SimSpec.h"
#include "framework/Wnd.h"

static const char kAssertModule[] = "UtilDialogControls.cpp";

namespace {

// The control `id` of `window`; both must exist.
CWnd* Control(CWnd* window, int id) {
    APP_ASSERT(window != nullptr && window->GetSafeHwnd() != nullptr);
    CWnd* control = window->GetDlgItem(id);
    APP_ASSERT(control != nullptr);
    return control;
}

}  // namespace

int UtilAssertConsecutiveIds(const int* ids, int count) {
    APP_ASSERT(ids != nullptr && count > 0);
    // Example: {100, 101, 102} passes and returns 102, while {100, 102} asserts at i = 1. With a
    // count of 1 no pair is checked and ids[0] is returned.
    for (int i = 1; i < count; ++i) APP_ASSERT(ids[i] == ids[i - 1] + 1);
    return ids[count - 1];
}

void UtilSelectAllText(CWnd* window, int id) {
    CWnd* edit = Control(window, id);
    // A start of 0 and an end of -1 select from the first character to the end of the text.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

void UtilBeepAndFocus(CWnd* window, int id) {
    CWnd* control = Control(window, id);
    MessageBeep(MB_OK);
    control->SetFocus();
}

bool UtilGetItemTextTrimmed(CWnd* window, int id, CString& out) {
    Control(window, id)->GetWindowText(out);
    out.Trim();
    return !out.IsEmpty();
}

CString UtilSpecText(const CSimSpec& field) {
    CString text;
    // An invalid field leaves the text empty, so the control is cleared.
    if (field.IsValid()) field.FormatValue(text);
    return text;
}

void UtilSetItemSpecText(CWnd* window, int id, const CSimSpec& field) {
    UtilSetItemTextString(window, id, UtilSpecText(field));
}

void UtilSetItemSpecTextWithUnits(CWnd* window, int id, const CSimSpec& field) {
    CString text;
    if (field.IsValid()) field.FormatWithUnits(text);
    UtilSetItemTextString(window, id, text);
}

void UtilSetItemUnitText(CWnd* window, int id, const CFloatPtSpec& field) {
    UtilSetItemText(window, id, field.GetUnitText());
}

void UtilSetItemText(CWnd* window, int id, const char* text) {
    APP_ASSERT(text != nullptr);
    Control(window, id)->SetWindowText(text);
}

void UtilSetItemTextString(CWnd* window, int id, const CString& text) {
    UtilSetItemText(window, id, text);
}

void UtilSetItemPrompt(CWnd* window, int id, const CSimSpec& field) {
    CString prompt;
    field.GetPrompt(prompt);
    UtilSetItemTextString(window, id, prompt);
}
