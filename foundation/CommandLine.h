#pragma once
// Switches on the command line that the host stored at start
// (Process_GetCommandLineText: the arguments after the program, joined by
// spaces). Names compare without regard to case.

// True when the name occurs in the command line followed by its end or by
// white space (tab, space, CR, LF): "/exit" is on in "/EXIT" and "/exit x",
// not in "/exitnow".
bool HasCommandLineSwitch(const char* name);

// The number after the first occurrence of the name (which may be followed
// by anything, so "/ScreenWidth1024" gives 1024). White space after the name
// is skipped; nothing left gives the default. The value runs to the next
// white space, or, in double quotes, to the closing quote (to the next white
// space without one), and reads as a decimal integer (0 when it has no
// digits).
int GetCommandLineSwitchInt(const char* name, int defaultValue);
