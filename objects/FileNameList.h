#pragma once
// A named list filled from a file search (File_EnumerateFiles): the names
// found, with their sizes and times.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/FileEnumeration.h"
#include "foundation/PoolAllocated.h"
#include "objects/NamedEntryList.h"

struct FileNameEntry : PoolAllocated
{
    DString name;
    uint32_t size = 0;
    uint64_t time = 0;
};

class FileNameList : public NamedEntryList<FileNameEntry>
{
public:
    virtual void AddEntry(const char* name, const FileListInfo* info);
    // Whether the list holds the name, ignoring case.
    virtual bool Contains(const char* name);

    // Empties the list and fills it with the names a search finds
    // (File_EnumerateFiles); returns the count.
    uint32_t Fill(const FileSearchSpec& spec, uint32_t flags);
    void GetName(DString& out, uint32_t index);
};
