/*
 * Shared file helpers for components. Writes go through a save that replaces the old file only on
 * success and shows any failure code. The version line tells the caller whether the newer trailing
 * fields follow.
 */
#include "torvane/components/ComponentFile.h"

#include "common/ErrCodeException.h"
#include "common/SafeFileSave.h"
#include "common/UtilTextFile.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

const char kComponentFileVersion[] = "4.05";

namespace {
const char* const kOlderVersions[] = {"3.10", "3.08", "3.07", "3.06", "3.05"};
}

bool WriteComponentFile(const char* path, const std::function<void(FILE*)>& write) {
    const unsigned short failure = WriteFileSafely(path, "wt", kFileWriteCodes, write);
    if (failure != 0) ErrCodeShowError(failure);
    return failure == 0;
}

bool ReadComponentVersion(FILE* file, unsigned short unknownVersionCode) {
    CString version = UtilReadLine(file);
    version.TrimLeft();
    // A version that is neither current nor one of the older ones throws, which aborts the read.
    if (version == kComponentFileVersion) return true;
    for (const char* older : kOlderVersions) {
        if (version == older) return false;
    }
    throw ErrCodeException(unknownVersionCode);
}

}  // namespace torvane
