/*
 * Records the exact box texts that the program's error-box function shows for given codes, so
 * NamesCause and MayTellWhenAccepted can judge a read by plain text equality. SetCauses or
 * SetAcceptedNotices must run first, or the lists are empty and every text fails. Also gives
 * whole-file byte helpers.
 */
#include "fuzz/FuzzReader.h"

#include <algorithm>
#include <cstdio>

#include "fuzz/BoxAnswerer.h"

namespace {

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Calls `show` for each code under BoxesShownBy, so the result holds the texts of the boxes put
// up, in call order.
std::vector<std::string> BoxesOf(void (*show)(unsigned short), std::initializer_list<unsigned short> codes) {
    return BoxesShownBy([&] {
        for (unsigned short code : codes) show(code);
    });
}

}  // namespace

bool ProgramFileReader::NamesCause(const std::string& told) const { return Holds(causes_, told); }

bool ProgramFileReader::MayTellWhenAccepted(const std::string& told) const { return Holds(notices_, told); }

void ProgramFileReader::SetCauses(void (*show)(unsigned short), std::initializer_list<unsigned short> codes) {
    causes_ = BoxesOf(show, codes);
}

void ProgramFileReader::SetAcceptedNotices(void (*show)(unsigned short),
                                           std::initializer_list<unsigned short> codes) {
    notices_ = BoxesOf(show, codes);
}

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    // A file that cannot be opened reads as empty bytes, just like an empty file.
    if (file == nullptr) return bytes;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    fclose(file);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and only both succeeding returns true.
    return fclose(file) == 0 && written;
}
