// The table the manifest names painters from, gathered from each concern.
#include "tools/gamedata/Painters.h"

#include <vector>

#include "tools/gamedata/Canvas.h"

namespace gamedata
{

const std::vector<NamedPainter>& Painters()
{
    static const std::vector<NamedPainter> painters = [] {
        std::vector<NamedPainter> all;
        AddInterfacePainters(all);
        AddShipPainters(all);
        AddBallsAndPowerUpsPainters(all);
        AddBricksPainters(all);
        AddBackgroundsPainters(all);
        return all;
    }();
    return painters;
}

} // namespace gamedata
