#include "objects/EditorServices.h"

bool SaveObject(CObject*)
{
    return false;
}

void ForgetObjectInPropertyHistory(CObject*) {}
