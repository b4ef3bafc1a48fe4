/*
 * Gives a Wine drive letter to a folder by running a host shell command that puts a symlink beside
 * the prefix's "c:" link in dosdevices, then waits until the drive answers. The object keeps the
 * link, the folder and the letter. Make calls Remove first, so each object holds at most one link,
 * and the destructor calls Remove too. PathThrough rewrites paths under the folder through the
 * letter only while a link is recorded.
 */
#include "DriveLink.h"

#include <windows.h>

#include <cctype>

#include "HostCommand.h"
#include "WindowHelpers.h"

namespace testing_harness {

namespace {

// How long the host's shell may take to make or remove a link, and the
// drive to show the folder.
const DWORD kLinkCommandMs = 20000;
const DWORD kDriveShownMs = 10000;

}  // namespace

DriveLink::~DriveLink() { Remove(); }

bool DriveLink::Make(char letter, const std::string& windowsFolder, std::string& why) {
    // Any link this object made earlier goes before a new one is tried.
    Remove();
    // Wine names a drive's root by its link: "C:\" is "<prefix>/dosdevices/c:".
    const std::string driveC = UnixPathOf("C:\\");
    const size_t slash = driveC.find_last_of('/');
    // "C:\" must translate to a path ending in "/c:". For example, "/home/u/.wine/dosdevices/c:"
    // names the folder "/home/u/.wine/dosdevices/", and letter 'Y' gets the link ".../y:".
    if (slash == std::string::npos || driveC.compare(slash, std::string::npos, "/c:") != 0) {
        why = "no dosdevices folder of a Wine prefix (C: is \"" + driveC + "\")";
        return false;
    }
    const std::string folder = UnixPathOf(windowsFolder);
    if (folder.empty()) {
        why = "no Unix path for " + windowsFolder;
        return false;
    }
    const std::string link =
        driveC.substr(0, slash + 1) + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + ":";
    // The target is resolved first, and the script fails if it cannot be. Anything already at the
    // link, even a dangling symlink (hence -L), is replaced only when it resolves inside the
    // scratch folder. Otherwise the script prints what holds the link and fails. -n makes ln
    // replace an existing link itself rather than write inside the folder it points to.
    const std::string command = "link=" + ShellQuoted(link) + "; target=$(readlink -f " + ShellQuoted(folder) +
                                ") || exit 1; scratch=$(readlink -f " + ShellQuoted(HostScratchDir()) +
                                "); if [ -e \"$link\" ] || [ -L \"$link\" ]; then case \"$(readlink -f \"$link\")\" in "
                                "\"$scratch\"/*) ;; *) echo \"the drive is taken: $(ls -ld \"$link\")\"; exit 1 ;; "
                                "esac; fi; ln -sfn \"$target\" \"$link\"";
    const HostCommandResult made = RunHostCommand(command, kLinkCommandMs);
    if (!made.Succeeded()) {
        why = "the link " + link + " was not made: " + made.output;
        return false;
    }
    // Recorded before the wait, so a drive that never shows still has its link removed by Remove
    // or the destructor.
    link_ = link;
    folder_ = windowsFolder;
    letter_ = letter;
    const std::string root = std::string(1, letter) + ":\\";
    if (!PumpUntil([&] { return GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES; }, kDriveShownMs)) {
        why = "drive " + root + " does not show the folder linked";
        return false;
    }
    return true;
}

void DriveLink::Remove() {
    if (link_.empty()) return;
    // The rm runs only while the path is still a symlink. The command's result is ignored.
    RunHostCommand("[ ! -L " + ShellQuoted(link_) + " ] || rm -f " + ShellQuoted(link_), kLinkCommandMs);
    link_.clear();
}

std::string DriveLink::PathThrough(const std::string& windowsPath) const {
    // The path must be longer than the folder, start with it (case ignored) and go on with a
    // backslash. With folder "C:\work" and letter 'Y', "c:\Work\a.tvn" gives "Y:\a.tvn", while
    // "C:\workshop\a" gives "".
    if (link_.empty() || windowsPath.size() <= folder_.size() ||
        _strnicmp(windowsPath.c_str(), folder_.c_str(), folder_.size()) != 0 || windowsPath[folder_.size()] != '\\')
        return "";
    return std::string(1, letter_) + ":" + windowsPath.substr(folder_.size());
}

}  // namespace testing_harness
