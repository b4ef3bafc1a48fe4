// Helpers of the drag-race program beside the shared ones of Util.h.
#pragma once

#include <windows.h>

class CSimSpec;

namespace quillet {

// Sets the text of control `id` of `window` to the field's value when the
// field is valid, else to `defaultText`, else to the empty text.
void UtilSetItemSpecTextOrDefault(HWND window, int id, const CSimSpec& spec,
                                  const char* defaultText);

}  // namespace quillet
