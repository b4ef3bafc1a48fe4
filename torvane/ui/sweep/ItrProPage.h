// The engine program's side of the shared sweep dialog: the page classes
// the sheet's pages derive from, over the engine sweep.
#pragma once

#include "common/sweepui/SweepPage.h"
#include "torvane/document/Iterator.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

// The pages of the sheet and the dialog that owns them, over the program's sweep.
using CItrProPageOwner = CSweepOwnerOf<CIterator>;
using CItrProPage = CSweepPageOf<CIterator>;

}  // namespace torvane
