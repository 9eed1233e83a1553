#include "objects/CurrentObjectFileName.h"

DString& CurrentObjectFileName()
{
    static DString name("Program.EXE");
    return name;
}
