// Stand-in until the frame converter chain and the frame builder exist:
// loading applies no conversion, and a stand-alone frame build does nothing
// and answers false.
#include "images/ConverterChainSeam.h"

namespace
{
bool BuildStandIn(const StandAloneBuildRequest&)
{
    return false;
}

StandAloneBuildFunction s_build = &BuildStandIn;
} // namespace

bool ImageLoad_ApplyConverters(FrameConverter*, CFrame*)
{
    return true;
}

bool StandAloneFrame_BuildFromSource(const StandAloneBuildRequest& request)
{
    return s_build(request);
}

StandAloneBuildFunction StandAloneFrame_SetBuildFunction(StandAloneBuildFunction function)
{
    const StandAloneBuildFunction previous = s_build;
    s_build = function ? function : &BuildStandIn;
    return previous;
}
