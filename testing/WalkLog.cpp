/*
 * Writes a plain-text log of a test walk and reads its lines back. The log holds settings,
 * numbered actions with their seeds, notes, same-file checks, and timed input events tagged with
 * the foreground window's caption. Open must come first: every writer does nothing while no file
 * is open, although Action still keeps its line in actions_. Each input line records the
 * milliseconds since the previous input, or since Open, using last_. ParseWalkLogLine turns each
 * line format back into fields, and Unquoted undoes the escaping that Quoted applies.
 */
#include "WalkLog.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace testing_harness {

namespace {

// A window's caption as the system keeps it, read without a message to its
// program, so logging never waits on a program that does not answer.
std::string StoredCaptionOf(HWND wnd) {
    wchar_t wide[512] = L"";
    if (wnd == nullptr || InternalGetWindowText(wnd, wide, 512) <= 0) return "";
    char narrow[1024] = "";
    // Converts to the ANSI code page; the 1024-byte buffer leaves room for characters that widen
    // to two bytes.
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Escapes quotes and backslashes so Unquoted can find the real closing quote; for example,
        // a"b becomes "a\"b".
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') quoted += "\\n";
        else quoted += c;
    }
    return quoted + "\"";
}

// The quoted text starting at `at` (at the opening quote); `at` moves past
// the closing one. Empty when there is none.
std::string Unquoted(const std::string& line, size_t& at) {
    std::string text;
    if (at >= line.size() || line[at] != '"') return text;
    // An escaped quote is consumed inside the loop body, so the loop stops only at an unescaped
    // quote.
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
    }
    ++at;
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }

}  // namespace

WalkLog::~WalkLog() { Close(); }

bool WalkLog::Open(const std::string& path) {
    // Closing first means reopening never leaves the previous file open.
    Close();
    file_ = fopen(path.c_str(), "w");
    path_ = path;
    // Starts the clock for the delay on the first input line.
    last_ = GetTickCount();
    actions_.clear();
    return file_ != nullptr;
}

void WalkLog::Close() {
    if (file_ != nullptr) fclose(file_);
    file_ = nullptr;
}

void WalkLog::Setting(const std::string& key, const std::string& value) {
    if (file_ != nullptr) fprintf(file_, "walk %s %s\n", key.c_str(), Quoted(value).c_str());
}

void WalkLog::Action(int number, uint64_t seed, bool mayAsk, const std::string& what) {
    char line[64];
    // For example, action 3 with seed 0x1f, quiet, and what "click" gives "action 3 seed
    // 000000000000001f quiet: click: " followed by nothing more.
    snprintf(line, sizeof line, "action %d seed %016" PRIx64 " %s: ", number, seed, mayAsk ? "may-ask" : "quiet");
    actions_.push_back(line + what);
    if (file_ == nullptr) return;
    fprintf(file_, "%s\n", actions_.back().c_str());
    // A log that ends with the program is whole up to its last action.
    fflush(file_);
}

void WalkLog::Note(const std::string& text) {
    if (file_ == nullptr) return;
    fprintf(file_, "  note %s\n", text.c_str());
    fflush(file_);
}

void WalkLog::SameFileCheck(const std::string& first, const std::string& second) {
    if (file_ != nullptr) fprintf(file_, "  check same-file %s %s\n", Quoted(first).c_str(), Quoted(second).c_str());
}

void WalkLog::Input(const std::string& what) {
    if (file_ == nullptr) return;
    const DWORD now = GetTickCount();
    // The unsigned DWORD subtraction still gives the right delay when GetTickCount wraps around.
    fprintf(file_, "  +%lu %s in %s\n", static_cast<unsigned long>(now - last_), what.c_str(),
            Quoted(StoredCaptionOf(GetForegroundWindow())).c_str());
    last_ = now;
}

void WalkLog::KeyEvent(WORD vk, bool up) {
    char what[32];
    snprintf(what, sizeof what, "key 0x%02X %s", vk, up ? "up" : "down");
    Input(what);
}

void WalkLog::MouseButtons(DWORD flags) {
    char what[32];
    snprintf(what, sizeof what, "buttons 0x%04lX", static_cast<unsigned long>(flags));
    Input(what);
}

void WalkLog::PointerMoved(POINT at) {
    char what[48];
    snprintf(what, sizeof what, "point %ld %ld", at.x, at.y);
    Input(what);
}

void WalkLog::ForegroundSet(HWND wnd) { Input("front " + Quoted(StoredCaptionOf(wnd))); }

WalkLogLine ParseWalkLogLine(const std::string& line) {
    WalkLogLine parsed;
    if (StartsWith(line, "walk ")) {
        // The key runs from after "walk " up to the next space; for example, walk speed "2" gives
        // key speed and text 2.
        const size_t space = line.find(' ', 5);
        if (space == std::string::npos) return parsed;
        parsed.kind = WalkLogLine::Setting;
        parsed.key = line.substr(5, space - 5);
        size_t at = space + 1;
        parsed.text = Unquoted(line, at);
        return parsed;
    }
    if (StartsWith(line, "action ")) {
        parsed.kind = WalkLogLine::Action;
        parsed.text = line;
        // Depends on the exact " may-ask: " text that Action writes.
        parsed.mayAsk = line.find(" may-ask: ") != std::string::npos;
        return parsed;
    }
    if (StartsWith(line, "  check same-file ")) {
        size_t at = strlen("  check same-file ");
        parsed.text = Unquoted(line, at);
        // Steps over the space between the two quoted paths.
        ++at;
        parsed.second = Unquoted(line, at);
        parsed.kind = WalkLogLine::SameFile;
        return parsed;
    }
    if (!StartsWith(line, "  +")) return parsed;
    char* rest = nullptr;
    // Reads the delay digits after "  +"; rest then points at the space that starts the input
    // text.
    parsed.delayMs = strtoul(line.c_str() + 3, &rest, 10);
    std::string input = rest != nullptr ? rest : "";
    // The caption is the last field, so searching from the end finds its marker.
    const size_t in = input.rfind(" in \"");
    if (in == std::string::npos) return parsed;
    size_t at = in + 4;
    parsed.foreground = Unquoted(input, at);
    // Cuts the caption off so the checks below see only the input description.
    input.erase(in);
    if (StartsWith(input, " key ")) {
        parsed.kind = WalkLogLine::Key;
        parsed.vk = static_cast<WORD>(strtoul(input.c_str() + 5, nullptr, 16));
        // "down" does not contain " up", so only key-up lines set this.
        parsed.up = input.find(" up") != std::string::npos;
    } else if (StartsWith(input, " buttons ")) {
        parsed.kind = WalkLogLine::Buttons;
        parsed.flags = strtoul(input.c_str() + 9, nullptr, 16);
    } else if (StartsWith(input, " point ")) {
        parsed.kind = WalkLogLine::Pointer;
        char* y = nullptr;
        parsed.at.x = strtol(input.c_str() + 7, &y, 10);
        // y points just past the x number, so strtol skips the space and reads y.
        parsed.at.y = strtol(y, nullptr, 10);
    } else if (StartsWith(input, " front ")) {
        parsed.kind = WalkLogLine::Front;
        size_t from = 7;
        // Position 7 is the opening quote after " front ".
        parsed.caption = Unquoted(input, from);
    }
    return parsed;
}

}  // namespace testing_harness
