#pragma once

// Stand-ins for services the string code uses before they exist: the
// profiler section around string allocation (a no-op until the profiler
// exists) and the duration separators (English texts until localised texts
// exist). Replace these when those services land.

inline void StringStandIn_ProfileStart(const char* /*section*/) {}
inline void StringStandIn_ProfileStop(const char* /*section*/) {}

// "Hours:Minutes separator"
inline const char* StringStandIn_HoursMinutesSeparator() { return ":"; }
// "Minutes:Seconds separator"
inline const char* StringStandIn_MinutesSecondsSeparator() { return ":"; }
