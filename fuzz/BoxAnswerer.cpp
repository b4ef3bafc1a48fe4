/*
 * Sends the main module's imported calls of user32's MessageBoxA to AnswerBox by overwriting that
 * import's address table slot, so each such box is logged in g_answered and answered at once
 * without showing. InstallBoxAnswerer must run before any box is expected. AnswerBoxesWith sets
 * g_button, which overrides the per-style default answer. TakeAnsweredBoxes drains the log, and
 * BoxesShownBy isolates one call's boxes while keeping the ones logged before it.
 */
#include "fuzz/BoxAnswerer.h"

#include <windows.h>

#include <cstring>

namespace {

std::vector<std::string> g_answered;
int g_button = 0;

// Logs "caption: text", reading null pointers as empty. With no fixed button it picks the
// declining choice of the box's button set: MB_YESNO gives IDNO, MB_ABORTRETRYIGNORE gives
// IDABORT, and plain MB_OK falls to IDOK.
int WINAPI AnswerBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    g_answered.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
    if (g_button != 0) return g_button;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}

// The import address table slot of user32's MessageBoxA in `module`.
FARPROC* FindImportSlot(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return nullptr;
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
    // The import descriptor array ends with an entry whose Name is zero. Only the user32.dll
    // entry, compared without case, is searched.
    for (; import->Name != 0; ++import) {
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "user32.dll") != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        // OriginalFirstThunk lists the import names and FirstThunk the bound addresses in the same
        // order, so both advance together. Imports by ordinal carry no name and are skipped.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(name->Name), "MessageBoxA") == 0)
                return reinterpret_cast<FARPROC*>(&slots->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

bool InstallBoxAnswerer() {
    FARPROC* slot = FindImportSlot(GetModuleHandleA(nullptr));
    if (slot == nullptr) return false;
    DWORD oldProtection = 0;
    // The slot may lie in read-only memory. It is made writable for one pointer, and the
    // protection saved here is put back afterwards.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
    // Through a plain pointer: the slot's type is the generic FARPROC.
    void* answer = reinterpret_cast<void*>(&AnswerBox);
    memcpy(slot, &answer, sizeof answer);
    VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
    return true;
}

std::vector<std::string> TakeAnsweredBoxes() {
    std::vector<std::string> boxes;
    // Swapping hands the whole log to the caller and leaves g_answered empty.
    boxes.swap(g_answered);
    return boxes;
}

std::vector<std::string> BoxesShownBy(const std::function<void()>& show) {
    std::vector<std::string> earlier = TakeAnsweredBoxes();
    show();
    std::vector<std::string> shown = TakeAnsweredBoxes();
    // Restores the boxes logged before `show`, so a later TakeAnsweredBoxes still returns them.
    g_answered = std::move(earlier);
    return shown;
}

void AnswerBoxesWith(int button) {
    g_button = button;
}
