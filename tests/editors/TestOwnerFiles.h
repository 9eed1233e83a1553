#pragma once
// Which file holds which test object: a file-name resolver, added once per
// program, that answers for the objects a test names here.
#include <map>
#include <string>

#include "foundation/DString.h"
#include "objects/EditorHooks.h"

inline std::map<CObject*, std::string>& TestOwnerFiles()
{
    static std::map<CObject*, std::string> files;
    return files;
}

// Adds the resolver on the first call; forgets the files named before.
inline void TestOwnerFiles_Start()
{
    static const bool added = [] {
        ObjectFileName_AddHooks([](CObject* object, DString* out) {
            const auto found = TestOwnerFiles().find(object);
            if (found == TestOwnerFiles().end())
                return false;
            *out = DString(found->second.c_str());
            return true;
        });
        return true;
    }();
    (void)added;
    TestOwnerFiles().clear();
}
