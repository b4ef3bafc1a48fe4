#include "common/UtilTextFile.h"

#include <cstdarg>
#include <string>

#include "common/Assertion.h"
#include "common/ProgramProfile.h"

static const char kAssertModule[] = "UtilTextFile.cpp";

namespace {

const char kEmptyTextLine[] = "***";

// Stand-ins for the line breaks of a text written on one line: characters
// that no edit control produces and that text-mode files pass unchanged.
const char kCarriageReturnMark = '\x1E';
const char kLineFeedMark = '\x1F';

}  // namespace

void UtilWriteFormat(FILE* file, const char* format, ...) {
    APP_ASSERT(file != nullptr && format != nullptr);
    va_list args;
    va_start(args, format);
    const int written = vfprintf(file, format, args);
    va_end(args);
    // The runtime can report a failed write only through the error flag.
    if (written <= 0 || ferror(file)) ThrowFileWriteError();
}

void UtilWriteLine(FILE* file, const char* text) {
    APP_ASSERT(text != nullptr);
    CString line = *text != '\0' ? CString(text) : CString(kEmptyTextLine);
    line.Replace('\r', kCarriageReturnMark);
    line.Replace('\n', kLineFeedMark);
    UtilWriteFormat(file, "%s\n", static_cast<const char*>(line));
}

CString UtilReadLine(FILE* file) {
    APP_ASSERT(file != nullptr);
    std::string line;
    int ch = fgetc(file);
    if (ch == EOF) ThrowFileReadError();
    for (; ch != EOF && ch != '\n'; ch = fgetc(file)) {
        // Refused at once: no field's line is that long, and scanning a
        // huge line costs time out of all proportion.
        if (line.size() == static_cast<size_t>(kMaxTextLineLength)) ThrowFileReadError();
        line += static_cast<char>(ch);
    }
    if (ferror(file)) ThrowFileReadError();

    CString text(line.c_str(), static_cast<int>(line.size()));
    text.TrimRight();
    if (text == kEmptyTextLine) return CString();
    text.Replace(kCarriageReturnMark, '\r');
    text.Replace(kLineFeedMark, '\n');
    return text;
}

int UtilReadInt(FILE* file) {
    int value = 0;
    if (sscanf(UtilReadLine(file), "%d", &value) != 1) ThrowFileReadError();
    return value;
}

void UtilWriteInt(FILE* file, int value) {
    UtilWriteFormat(file, "%d\n", value);
}
