// Dialog-control helpers of both programs. `window` is a dialog or form;
// `id` a control in it (a missing window or control is an assertion).
#pragma once

#include "framework/TextString.h"

class CWnd;
class CSimSpec;
class CFloatPtSpec;

// Asserts that each id is the one before plus 1; returns the last id.
int UtilAssertConsecutiveIds(const int* ids, int count);
// Selects the whole text of an edit control and scrolls the caret into view.
void UtilSelectAllText(CWnd* window, int id);
// A rejected entry: the default beep, and the focus back to the control.
void UtilBeepAndFocus(CWnd* window, int id);
// The control's text trimmed on both sides; true when it is not empty.
bool UtilGetItemTextTrimmed(CWnd* window, int id, CString& out);
// The text UtilSetItemSpecText shows for the field: its value, or empty when
// it is not valid.
CString UtilSpecText(const CSimSpec& field);
// The field's value (with its unit), or an empty control when it is not valid.
void UtilSetItemSpecText(CWnd* window, int id, const CSimSpec& field);
void UtilSetItemSpecTextWithUnits(CWnd* window, int id, const CSimSpec& field);
void UtilSetItemUnitText(CWnd* window, int id, const CFloatPtSpec& field);
void UtilSetItemText(CWnd* window, int id, const char* text);
void UtilSetItemTextString(CWnd* window, int id, const CString& text);
void UtilSetItemPrompt(CWnd* window, int id, const CSimSpec& field);
