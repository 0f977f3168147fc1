// What the guide screen shares of the entry flow.
#pragma once

#include "pyglue.h"

namespace jtv::startup {

// Opens the host's bouquet selector over the module's `bouquets` with `closed` as
// its close callback and `openBouquetEPG` as its selection function, remembers
// it in `bouquetSel` and pushes it on `dlg_stack`.
void open_bouquet_selector();

} // namespace jtv::startup
