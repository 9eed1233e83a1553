#pragma once
// Open flags of CFile and the names that take them.
#include <cstdint>

#include "foundation/Path.h"

enum : uint32_t
{
    kFileCreate = 0x0001, // with write: create or empty the file
    kFileWrite = 0x0002,
    kFileRead = 0x0004,
    kFileOwnHandle = 0x0010,     // a zip member opens its own handle on the archive
    kFileNameAsIs = 0x0020,      // no data-folder prefix, no archive lookup
    kFileArchivesOnly = 0x0040,  // never open a disk file
    kFileNoNotify = 0x0080,      // no open notification
    kFileCreateFolders = 0x0100, // with create: make the missing folders and retry
    kFileWholeInMemory = 0x0200, // read the whole file into a memory buffer at once
    kFileCompressed = 0x0800,    // the file is one compressed block
    kFileClearReadOnly = 0x1000, // with write: clear the read-only attribute first
    kFileAppend = 0x2000,        // with write: append
    kFilePackFast = 0x4000,      // with compressed write: pack for speed (a cache made again at will)
    kFileListedOnly = 0x8000,    // archive lookups: only members a listing returned
};
