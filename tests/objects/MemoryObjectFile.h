#pragma once
// A CFile on an owning memory buffer for the object-file tests: written
// through, then read back from position 0 as text or bytes.
#include <string>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/FileFlags.h"

class MemoryObjectFile : public CFile
{
public:
    MemoryObjectFile() { AttachStream(new CFileBuf, kFileRead | kFileWrite | kFileCreate); }
    // Holds the bytes given, position 0.
    explicit MemoryObjectFile(const std::string& bytes) : MemoryObjectFile()
    {
        Write(bytes.data(), uint32_t(bytes.size()));
        Seek(0);
    }
    std::string Bytes()
    {
        auto* buffer = static_cast<CFileBuf*>(GetStream());
        return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
    }
};
