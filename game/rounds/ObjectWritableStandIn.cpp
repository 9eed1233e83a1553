/*
 * Finds the file that holds an object and asks whether that file is writable.
 */
#include "game/rounds/ObjectWritableStandIn.h"

#include "foundation/File.h"
#include "objects/EditorServices.h"

__attribute__((weak)) bool IsObjectWritable(CObject* object)
{
    DString path;
    if (!GetObjectFileName(object, &path))
        return true;
    return File_IsWritable(path.CStr(), 0);
}
