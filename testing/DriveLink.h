// A second drive letter for a folder, as a mapped network drive shows a
// folder to a program: under Wine, a link named after the letter in the
// dosdevices folder of the prefix this program runs in, which every program
// of that prefix sees at once. The link goes with the object, or earlier by
// Remove.
#pragma once

#include <string>

namespace testing_harness {

class DriveLink {
public:
    DriveLink() = default;
    ~DriveLink();
    DriveLink(const DriveLink&) = delete;
    DriveLink& operator=(const DriveLink&) = delete;

    // Links drive `letter` to the folder `windowsFolder` and waits until
    // the drive shows it. False, with the reason in `why`, when it cannot:
    // not under Wine, or the letter is taken. A link that an earlier run
    // left to a folder in the host's scratch folder counts as free.
    bool Make(char letter, const std::string& windowsFolder, std::string& why);
    // Removes the link made; nothing when none was.
    void Remove();
    // `windowsPath`, a path inside the folder, named through the drive:
    // "Y:\name.tvn". Empty when no link is made or the path lies elsewhere.
    std::string PathThrough(const std::string& windowsPath) const;

private:
    std::string link_;    // the link's Unix path, empty while none is made
    std::string folder_;  // the folder linked, as this program names it
    char letter_ = 0;
};

}  // namespace testing_harness
