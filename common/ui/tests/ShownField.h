// What a specification field shows, as a person reads it, for the tests
// that compare a program's windows with a document held in the test: on
// the form its value with its unit ("***" alone when it is not set), in a
// dialog's edit box its value alone; without the blanks at either end.
#pragma once

#include <string>

#include "common/SimSpec.h"
#include "common/ui/SimSpecEditCtrl.h"

inline std::string ShownOnForm(const CSimSpec& field) {
    return TextWithUnits(field).Trim().GetString();
}

inline std::string ShownInDialog(const CSimSpec& field) {
    CString text;
    field.FormatValue(text);
    return text.Trim().GetString();
}
