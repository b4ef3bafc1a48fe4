/*
 * Drives a form's field editors from a test as a user would. EditField registers a handler with
 * the modal driver, focuses the field and posts the open request, then pumps messages until the
 * handler has run and no editor is open, for at most 5000 ms. TypeIntoField, ChooseForField,
 * TextsUnderFieldEditors and KeepPictureOfFieldEditor build on EditField by supplying the action
 * that closes the editor. OpenFieldEditorScripted relies instead on scripts registered with the
 * modal driver beforehand.
 */
#include "common/ui/tests/FieldEditing.h"

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/ui/SimSpecEditCtrl.h"
#include "common/ui/SimSpecEditDlg.h"

namespace testing_harness {

namespace {

// Formats a rectangle as "(left, top)-(right, bottom)"; for example, a rectangle with left 10, top
// 20, right 110 and bottom 40 gives "(10, 20)-(110, 40)".
std::string Described(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Only a control with a permanent MFC object of the CSimSpecEditCtrl kind counts as a field; a
// window with no permanent object gives false.
bool IsField(HWND control) {
    CWnd* known = CWnd::FromHandlePermanent(control);
    return known != nullptr && known->IsKindOf(RUNTIME_CLASS(CSimSpecEditCtrl));
}

// Focuses the field first, as Enter would. The request is posted rather than sent, so the modal
// editor opens inside the caller's pump loop and not inside this call.
void PostOpenRequest(HWND field) {
    ::SetFocus(field);
    ::PostMessageA(field, kMsgOpenFieldEditor, reinterpret_cast<WPARAM>(field), 0);
}

}  // namespace

bool EditField(HWND field, const std::function<void(HWND editor)>& action) {
    bool handled = false;
    // The handler is in place before the request is posted, so it is ready when the pumped message
    // opens the editor.
    ModalDriver::Instance().Handle("", [&](HWND editor) {
        handled = true;
        action(editor);
    });
    PostOpenRequest(field);
    // Both conditions are needed: `handled` alone becomes true while the editor's modal loop may
    // still be running. If no editor ever opens, `handled` stays false and the wait ends at the
    // timeout.
    const bool closed = PumpUntil([&] { return handled && !CSimSpecEditDlg::IsEditorOpen(); }, 5000);
    // Lets the form process what the editor's closing left queued, so the caller sees the result
    // the form has taken.
    PumpPending();
    return handled && closed;
}

bool TypeIntoField(HWND field, const char* text, int editId, int okId) {
    return EditField(field, [text, editId, okId](HWND editor) {
        ::SetDlgItemTextA(editor, editId, text);
        ModalDriver::PressButton(editor, okId);
    });
}

bool ChooseForField(HWND field, UINT command) {
    return EditField(field, [command](HWND editor) { ::SendMessageA(editor, WM_COMMAND, command, 0); });
}

bool OpenFieldEditorScripted(HWND field, DWORD timeoutMs) {
    PostOpenRequest(field);
    const bool done = PumpUntil(
        [] { return ModalDriver::Instance().PendingScripts() == 0 && !CSimSpecEditDlg::IsEditorOpen(); }, timeoutMs);
    PumpPending();
    return done;
}

std::vector<std::string> TextsUnderFieldEditors(HWND form) {
    std::vector<HWND> texts, fields;
    for (HWND child = ::GetWindow(form, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Only visible children of the "Static" class are looked at. A field that has text is
        // collected both as a field and as a text.
        if (!HasClass(child, "Static") || !(::GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        if (IsField(child)) fields.push_back(child);
        if (!ControlText(child).empty()) texts.push_back(child);
    }
    std::vector<std::string> faults;
    for (HWND field : fields) {
        RECT editor = {};
        if (!EditField(field, [&](HWND opened) {
                ::GetWindowRect(opened, &editor);
                ModalDriver::PressButton(opened, IDCANCEL);
            })) {
            // With no editor rectangle there is nothing to compare, so the overlap checks for this
            // field are skipped.
            faults.push_back("the editor of field " + std::to_string(::GetDlgCtrlID(field)) + " did not open and close");
            continue;
        }
        RECT place;
        ::GetWindowRect(field, &place);
        for (HWND text : texts) {
            // The fields draw their text centred on their height.
            const RECT box = TextInkOf(text, IsField(text));
            // The editor is as wide as its template: over a narrower field it
            // reaches on over what follows the field in its row.
            const bool followsInRow = box.left >= place.left && box.top < place.bottom && box.bottom > place.top;
            RECT common;
            if (text != field && !followsInRow && ::IntersectRect(&common, &editor, &box))
                faults.push_back("the editor of field " + std::to_string(::GetDlgCtrlID(field)) + " at " +
                                 Described(editor) + " covers \"" + ControlText(text) + "\" at " + Described(box));
        }
    }
    return faults;
}

bool KeepPictureOfFieldEditor(HWND field, const std::string& name) {
    return EditField(field, [&](HWND editor) {
        ::RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Captures the whole desktop, so the picture shows the editor together with the form
        // behind it.
        Pixels::FromWindow(::GetDesktopWindow()).SavePng(TestOutputPath(name));
        ModalDriver::PressButton(editor, IDCANCEL);
    });
}

}  // namespace testing_harness
