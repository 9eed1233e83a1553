#pragma once
#include "foundation/DString.h"

// Stands in for the localisation table's checked translation until localised
// texts join the engine: the text stays as written.
inline void LocalizationStandIn_LocalizeChecked(DString&) {}
