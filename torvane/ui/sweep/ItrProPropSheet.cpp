/*
 * Registers the engine sweep's page sheet with MFC runtime type information; the pages themselves
 * come from the template base named in the header.
 */
#include "torvane/ui/sweep/ItrProPropSheet.h"

namespace torvane {

IMPLEMENT_DYNAMIC(CItrProPropSheet, CSweepSheet)

}  // namespace torvane
