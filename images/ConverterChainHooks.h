#pragma once
// Where image loading and the stand-alone frame hand a frame to the frame
// converter chain and the frame builder. The stand-alone frame's build goes
// through a replaceable function (images/TestSeams.h) so a test can watch
// the plan it makes.
#include <cstdint>

class CFrame;
class FrameConverter;

// Runs the chain over a frame just read from an image file: the given chain,
// or the default frame chain when it is null. Its result is not used.
bool ImageLoad_ApplyConverters(FrameConverter* converters, CFrame* frame);

// One build of a stand-alone frame from its source image.
struct StandAloneBuildRequest
{
    // One change to the chain, applied in order to a copy of the given chain
    // (or of the default frame chain when none is given): AddStep(id) or
    // RemoveStep(id) with a ConverterStep id.
    struct Edit
    {
        bool add;
        uint32_t stepId;
    };
    static constexpr uint32_t kMaxEdits = 16;

    CFrame* frame = nullptr;
    const char* folder = nullptr;
    const char* name = nullptr;
    FrameConverter* given = nullptr;
    Edit edits[kMaxEdits] = {};
    uint32_t editCount = 0;
    // Source-cache settings for this build; afterwards they return to their
    // start-up values (lossy, quality 65).
    bool lossless = false;
    uint32_t jpegQuality = 65;
    // The run-length step's fill threshold is 64 for this build (no fills)
    // and restored afterwards.
    bool allCopyRuns = false;
    bool underCache = false;
    uint32_t flags = 0;

    void Add(uint32_t id) { Push(true, id); }
    void Remove(uint32_t id) { Push(false, id); }

private:
    void Push(bool add, uint32_t id)
    {
        if (editCount < kMaxEdits)
            edits[editCount++] = Edit{add, id};
    }
};

// Makes the chain the request describes, sets the source-cache settings and
// the fill threshold, builds the frame from its source (the frame builder's
// BuildFromSource with the chain), restores the settings, destroys the chain
// and answers the build's result.
bool StandAloneFrame_BuildFromSource(const StandAloneBuildRequest& request);
