/*
 * Runs converter chains on frames, either directly on a given frame or as part of a stand-alone
 * frame's build. Such builds go through a replaceable function pointer, whose default assembles a
 * chain and hands it to CFrame's own build.
 */
#include "images/ConverterChainHooks.h"

#include "images/CFrame.h"
#include "images/FrameConverter.h"
#include "images/PixelFormat.h"
#include "images/RleConverter.h"
#include "images/TestSeams.h"

namespace
{
bool BuildThroughFrameBuilder(const StandAloneBuildRequest& request)
{
    if (!request.frame)
        return false;
    // Steps are copied into a local chain so that the edits below leave the given or default chain
    // unchanged.
    FrameConverter chain;
    if (request.given)
    {
        request.given->CopyStepsTo(chain);
        chain.SetTargetDepth(request.given->GetStoredTargetDepth());
    }
    else
    {
        GetDefaultFrameConverters().CopyStepsTo(chain);
    }
    // Edits apply in order, so a later one acts on the result of those before it.
    for (uint32_t i = 0; i < request.editCount; ++i)
    {
        const StandAloneBuildRequest::Edit& edit = request.edits[i];
        if (edit.add)
            chain.AddStep(int32_t(edit.stepId));
        else
            chain.RemoveStep(int32_t(edit.stepId));
    }
    const uint32_t fillThreshold = GetFillThreshold();
    SetCacheLossless(request.lossless);
    SetCacheJpegQuality(int(request.jpegQuality));
    if (request.allCopyRuns)
        SetFillThreshold(64);
    // The base class's build: the stand-alone frame's own override is what
    // brought us here.
    const bool ok =
        request.frame->CFrame::BuildFromSource(request.folder, request.name, &chain, request.underCache, request.flags);
    // These settings outlive the call: the threshold returns to its saved value, the other two to
    // fixed values.
    SetFillThreshold(fillThreshold);
    SetCacheLossless(false);
    SetCacheJpegQuality(65);
    return ok;
}

StandAloneBuildFunction s_build = &BuildThroughFrameBuilder;
} // namespace

bool ImageLoad_ApplyConverters(FrameConverter* converters, CFrame* frame)
{
    if (!frame)
        return false;
    return (converters ? *converters : GetDefaultFrameConverters()).Apply(*frame);
}

bool StandAloneFrame_BuildFromSource(const StandAloneBuildRequest& request)
{
    return s_build(request);
}

StandAloneBuildFunction StandAloneFrame_SetBuildFunction(StandAloneBuildFunction function)
{
    const StandAloneBuildFunction previous = s_build;
    // Null selects the default, so s_build can be called without a test.
    s_build = function ? function : &BuildThroughFrameBuilder;
    return previous;
}
