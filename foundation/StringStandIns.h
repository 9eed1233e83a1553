#pragma once

// The duration separators in English, until localised texts exist.

// "Hours:Minutes separator"
inline const char* StringStandIn_HoursMinutesSeparator() { return ":"; }
// "Minutes:Seconds separator"
inline const char* StringStandIn_MinutesSecondsSeparator() { return ":"; }
