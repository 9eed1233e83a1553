#include "objects/EditorServices.h"

#include <vector>

#include "objects/CObject.h"

namespace
{
std::vector<ObjectFileNameResolver>& Resolvers()
{
    static std::vector<ObjectFileNameResolver> resolvers;
    return resolvers;
}
} // namespace

void AddObjectFileNameResolver(ObjectFileNameResolver resolver)
{
    if (resolver)
        Resolvers().push_back(resolver);
}

bool GetObjectFileName(CObject* object, DString* out)
{
    if (!object)
        return false;
    // By index: a resolver may register another while it answers.
    for (size_t i = 0; i < Resolvers().size(); ++i)
        if (Resolvers()[i](object, out))
            return true;
    return false;
}

bool SaveObject(CObject* object)
{
    DString path;
    if (!GetObjectFileName(object, &path))
        return false;
    return object->SaveToFile(path.CStr(), 0);
}

// Stand-in until the editors' property window keeps a history (editors'
// issue); it only remembers the object for tests.
static CObject* g_lastForgotten = nullptr;

void ForgetObjectInPropertyHistory(CObject* object)
{
    g_lastForgotten = object;
}

CObject* EditorStandIn_LastForgottenObject()
{
    return g_lastForgotten;
}

void EditorStandIn_ResetForgottenObject()
{
    g_lastForgotten = nullptr;
}
