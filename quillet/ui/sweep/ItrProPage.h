// The drag-race program's side of the shared sweep dialog: the page classes
// the sheet's pages derive from, over the drag-race sweep.
#pragma once

#include "common/sweepui/SweepPage.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/services/ErrCode.h"

namespace quillet {

// The pages of the sheet and the dialog that owns them, over the program's sweep.
using CItrProPageOwner = CSweepOwnerOf<CIterator>;
using CItrProPage = CSweepPageOf<CIterator>;

}  // namespace quillet
