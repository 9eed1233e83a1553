#include "foundation/Path.h"

const char* Path_GetFileName(const char* path)
{
    if (!path)
        return "In Path Name Null!";
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}
