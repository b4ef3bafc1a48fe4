/*
 * Thin wrappers over one shared ProgramSettings object for the "Torvane" key, letting tests
 * forget, read and store preferences, plus a lookup of the engine document behind the running
 * program's active MDI child.
 */
#include "AppTestSupport.h"

#include "ProgramSettings.h"
#include "torvane/document/TorvaneDoc.h"

namespace torvane {

namespace {

const testing_harness::ProgramSettings& Settings() {
    static const testing_harness::ProgramSettings settings("Torvane");
    return settings;
}

}  // namespace

void ForgetProgramSettings() { Settings().Forget(); }

StoredPreferences ReadStoredPreferences() { return Settings().ReadPreferences(); }

void StorePreference(const char* name, DWORD value) { Settings().StorePreference(name, value); }

void StoreColorScheme(DWORD scheme) { StorePreference("ColorSchemeNumLastUsed", scheme); }

CTorvaneDoc* ActiveEngineDocument(const RunningApp& app) {
    auto* child = static_cast<CMDIChildWnd*>(CWnd::FromHandle(app.ActiveChild()));
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    // Any document that is not a CTorvaneDoc, or no active child at all, yields null.
    return doc && doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)) ? static_cast<CTorvaneDoc*>(doc) : nullptr;
}

}  // namespace torvane
