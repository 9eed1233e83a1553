#include "images/FrameDrawingSeams.h"

FrameDrawingSeams& GetFrameDrawingSeams()
{
    // Constant-initialised, so any start-up code may install its answer.
    static constinit FrameDrawingSeams seams;
    return seams;
}
