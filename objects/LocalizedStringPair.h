#pragma once
#include "foundation/DString.h"

// A localised text member: what files store and editors show, and that
// text after translation, which the game displays.
struct LocalizedStringPair
{
    DString text;
    DString localized;
};
