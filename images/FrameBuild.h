#pragma once
// Building frames from their source images and keeping the depth-independent
// source caches ("Cache/<folder>/<name>.Frame") they are rebuilt from. The
// CFrame side (BuildFromSource, the cache reads and writes) is declared in
// CFrame.h; these are the free functions around it.
#include <cstdint>

class CClassInfo;
class CFrame;
class DString;
class FrameConverter;

// "TGA,RLA": the source image types of frames.
const char* GetFrameSourceTypes();
// "txt": the extension of a frame's properties file.
const char* GetFrameTextFileExtension();

// The frame object of folder/name: of the class its properties file names,
// else of the default class (CFrame when null), built from its source. A
// new properties file is written for a frame of another class than CFrame
// that had none. Null when the frame cannot be built.
CFrame* LoadFrame(const char* folder, const char* name, FrameConverter* converters, bool useCache, uint32_t flags,
                  CClassInfo* defaultClass);

// Runs a chain of one depth step (dithering when keepOption) for the target
// depth (below 1: the screen depth, 8 when none is set), preceded by the
// run-length step when asked.
bool ApplyConverters(CFrame& frame, bool keepOption, bool addRunLength, int32_t targetDepth);

// "<cache folder>/<folder>/<name>.Frame".
void GetSourceCacheFileName(DString* out, const char* folder, const char* name);

// Whether a cache writes the JPEG form: it has to save more than about 5 %
// plus 200 bytes over the planar form.
bool SourceCache_PrefersJpeg(uint32_t planarSize, uint32_t jpegSize);
