#include "objects/CurrentObjectFileName.h"

DString& CurrentObjectFileName()
{
    static DString name("Program.EXE");
    return name;
}

DString CurrentObjectFileNameWithProperty(const char* property)
{
    DString text = CurrentObjectFileName();
    text += ":";
    text += property;
    return text;
}
