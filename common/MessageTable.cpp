/*
 * Looks up numbered messages by code range and shows Windows message boxes for plain text, for the
 * system's text of an error number, or for printf-formatted text.
 */
#include "common/MessageTable.h"

#include <cstdarg>
#include <cstdio>

#include "common/Assertion.h"

static const char kAssertModule[] = "MessageTable.cpp";

const NumberedMessage* MessageTable::Find(unsigned short code) const {
    for (size_t i = 0; i < count_; ++i) {
        // Ranges include both ends and are searched in table order, so where ranges overlap the
        // first entry wins; an entry for 10..19 serves code 15.
        if (code >= entries_[i].first && code <= entries_[i].last) return &entries_[i];
    }
    return nullptr;
}

const NumberedMessage& MessageTable::Get(unsigned short code) const {
    const NumberedMessage* message = Find(code);
    APP_ASSERT(message != nullptr);
    return *message;
}

int ShowMessageBox(const char* title, const std::string& text, UINT style) {
    return MessageBoxA(GetFocus(), text.c_str(), title, style);
}

void ShowSystemErrorMessage(unsigned long systemError, const char* subject) {
    char* text = nullptr;
    FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, systemError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<char*>(&text), 0, nullptr);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, so it is copied and then
    // handed to LocalFree. When the call fails, text stays null and the box shows only the
    // subject, if one is given.
    std::string shown = text ? text : "";
    LocalFree(text);
    if (subject != nullptr) {
        // The system's texts end in a line break; the subject goes on a line of its own.
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
        shown += "\n";
        shown += subject;
    }
    ShowMessageBox("Error", shown, kErrorBoxStyle);
}

std::string FormatMessageText(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut at 1023 characters, and vsnprintf still ends it with a terminator.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
