/*
 * Keeps a pointer to the one installed program profile, which shared code reads for its units,
 * file error codes and assertion name. The profile is not copied, so it must stay alive while any
 * field uses it.
 */
#include "common/ProgramProfile.h"

#include "common/Assertion.h"
#include "common/ErrCodeException.h"

static const char kAssertModule[] = "ProgramProfile.cpp";

namespace {
const ProgramProfile* g_profile = nullptr;
}

void InstallProgramProfile(const ProgramProfile& profile) {
    APP_ASSERT(profile.name != nullptr && profile.units != nullptr && profile.unitCount > 0);
    // Installing again simply replaces the pointer.
    g_profile = &profile;
    SetAssertionProgramName(profile.name);
}

const ProgramProfile& CurrentProgramProfile() {
    APP_ASSERT(g_profile != nullptr);
    return *g_profile;
}

void ThrowFileWriteError() { ThrowFileCode(CurrentProgramProfile().fileErrors.write); }

void ThrowFileReadError() { ThrowFileCode(CurrentProgramProfile().fileErrors.read); }

void ThrowFileValueError() { ThrowFileCode(CurrentProgramProfile().fileErrors.invalidValue); }
