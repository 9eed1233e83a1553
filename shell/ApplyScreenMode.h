#pragma once
// Sets the display mode at start-up from the settings file ("Screen Width",
// "Screen Height", "Screen Bit Depth", "Screen Brightness") and the switches
// "/ScreenWidth", "/ScreenHeight" and "/ScreenBitDepth". A size from the
// file that cannot be set is replaced by the default size, in the file too,
// with a report. Ends the process with "Couldn't set resolution" when no mode
// can be set; afterwards the display is ready. The screen frame always has
// the game's own size (GetDefaultScreenWidth x GetDefaultScreenHeight); a
// size other than that sets the window's size, and the picture is scaled
// into it whole.
void ApplyScreenMode();
