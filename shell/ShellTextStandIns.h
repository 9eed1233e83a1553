#pragma once
// Texts the shell shows, in English, until localised texts exist.

inline const char* ShellText_NoKeyMapping() { return "No Key Mapping"; }
inline const char* ShellText_Button() { return "Button"; }
inline const char* ShellText_NoJoystick() { return "NO JOYSTICK"; }
