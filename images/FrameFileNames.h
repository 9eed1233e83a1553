#pragma once
// Where built frame files live and under which type name they are listed.
#include <cstdint>

class DString;

// The built frame file of name in folder for a target depth (0: the screen
// depth, 8 while none is set); under "Cache/" + folder with useCache. An
// unknown depth leaves out unchanged. Callers with a converter chain pass
// the chain's target depth.
void GetFrameFileName(DString* out, const char* folder, const char* name, uint32_t targetDepth, bool useCache);

// The type name of built images at the screen depth: "FRAME" in generic
// image-file mode, else "frm" (8 bits or none set), "frm16", "frm24",
// "frm32"; null for another depth.
const char* GetImageFileTypeForDepth();
