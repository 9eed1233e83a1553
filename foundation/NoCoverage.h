#pragma once
// For loops over every pixel of a picture whose branches do not depend on
// its content: in the fuzz tree, coverage tracing would log each compare the
// undefined-behaviour checks add to every pixel access (dozens a pixel,
// seconds for the largest picture read) and learn nothing from them. The
// address and undefined-behaviour checks stay.
#if defined(__clang__)
#define PELLORIN_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define PELLORIN_NO_COVERAGE
#endif
