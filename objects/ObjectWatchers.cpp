#include "objects/ObjectWatchers.h"

#include <algorithm>
#include <vector>

namespace
{
struct WatcherList
{
    std::vector<ObjectWatcher*> watchers;
    // Above 0 while watchers are told: one that goes meanwhile leaves a null
    // behind, removed once the telling is over.
    uint32_t telling = 0;
    bool holes = false;
};

// Never destroyed: watchers of static lifetime may go after it would.
WatcherList& Watchers()
{
    static auto* list = new WatcherList;
    return *list;
}
} // namespace

ObjectWatcher::ObjectWatcher()
{
    Watchers().watchers.push_back(this);
}

ObjectWatcher::~ObjectWatcher()
{
    WatcherList& list = Watchers();
    auto found = std::find(list.watchers.begin(), list.watchers.end(), this);
    if (found == list.watchers.end())
        return;
    if (list.telling > 0)
    {
        *found = nullptr;
        list.holes = true;
    }
    else
        list.watchers.erase(found);
}

namespace
{
template <class Tell>
void TellEach(CObject* object, Tell tell)
{
    WatcherList& list = Watchers();
    if (!object || list.watchers.empty())
        return;
    ++list.telling;
    // By index: a watcher made meanwhile is appended and told too.
    for (size_t i = 0; i < list.watchers.size(); ++i)
        if (ObjectWatcher* watcher = list.watchers[i])
            tell(watcher);
    if (--list.telling == 0 && list.holes)
    {
        list.watchers.erase(std::remove(list.watchers.begin(), list.watchers.end(), nullptr), list.watchers.end());
        list.holes = false;
    }
}
} // namespace

void ObjectWatchers_TellGoing(CObject* object)
{
    TellEach(object, [object](ObjectWatcher* watcher) { watcher->ObjectGoing(object); });
}

void ObjectWatchers_TellChanged(CObject* object)
{
    TellEach(object, [object](ObjectWatcher* watcher) { watcher->ObjectChanged(object); });
}

uint32_t ObjectWatchers_GetCount()
{
    WatcherList& list = Watchers();
    return uint32_t(list.watchers.size() - size_t(std::count(list.watchers.begin(), list.watchers.end(), nullptr)));
}
