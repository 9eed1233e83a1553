#pragma once
// The list "General Objects": single named settings objects of any class
// (display options, layouts) in "Object.txt" files, which their users look
// up by a fixed name.
#include "objects/CObject.h"
#include "objects/VirtualArrayOf.h"

class GeneralObjectList : public VirtualArrayOf<CObject>
{
public:
    GeneralObjectList();
};

GeneralObjectList& GetGeneralObjectList();
