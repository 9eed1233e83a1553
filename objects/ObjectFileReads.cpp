#include "objects/ObjectFileReads.h"

#include <cerrno>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "objects/CObject.h"
#include "objects/ObjectFileStream.h"

uint32_t ObjectFile_BytesLeft(CFile* file)
{
    if (!file || !file->IsOpen())
        return 0;
    const uint32_t position = file->Tell();
    const uint32_t size = file->GetSize();
    return position < size ? size - position : 0;
}

void ObjectFile_SkipBlock(CFile* file)
{
    DString line;
    const uint32_t start = file->Tell();
    if (!file->ReadLine(line))
        return;
    line.TrimLeft();
    if (line.CStr()[0] != '{')
    {
        file->Seek(start);
        return;
    }
    int depth = 1;
    while (depth > 0 && file->ReadLine(line))
    {
        line.TrimLeft();
        if (line.CStr()[0] == '{')
            ++depth;
        else if (line.CStr()[0] == '}')
            --depth;
    }
}

bool ObjectFile_ReadU8(CFile* file, uint8_t& value)
{
    if (ObjectFile_BytesLeft(file) < 1)
        return false;
    file->ReadU8(value);
    return true;
}

bool ObjectFile_ReadU32(CFile* file, uint32_t& value)
{
    if (ObjectFile_BytesLeft(file) < 4)
        return false;
    file->ReadU32(value);
    return true;
}

bool ObjectFile_ReadU64(CFile* file, uint64_t& value)
{
    if (ObjectFile_BytesLeft(file) < 8)
        return false;
    file->ReadU64(value);
    return true;
}

bool ObjectFile_ReadCString(CFile* file, char* buffer, uint32_t capacity)
{
    buffer[0] = 0;
    if (ObjectFile_BytesLeft(file) < 4)
        return false;
    file->ReadCString(buffer, capacity);
    return errno != ERANGE;
}

DString ObjectFile_QuotePiece(const DString& text)
{
    if (text.GetLength() <= kReportQuoteLength)
        return text.ToTextForm();
    DString piece = text.MidN(0, kReportQuoteLength).ToTextForm();
    piece += "...";
    return piece;
}

DString ObjectFile_QuotePiece(const char* text)
{
    return ObjectFile_QuotePiece(DString(text ? text : ""));
}

DString ObjectFile_QuoteName(const DString& text)
{
    constexpr unsigned kWhole = 2 * kReportQuoteLength;
    constexpr unsigned kStart = kReportQuoteLength / 3;
    if (text.GetLength() <= kWhole)
        return text.ToTextForm();
    DString piece = text.MidN(0, kStart).ToTextForm();
    piece += "...";
    piece += text.Mid(text.GetLength() - (kWhole - kStart)).ToTextForm();
    return piece;
}

bool ObjectFile_LoadObjectBlock(CObject& object, CFile* file)
{
    if (!file)
        return false;
    if (ObjectFileStream* stream = ObjectFileStream_Of(file))
        return object.LoadFromStream(stream);
    object.BeforeLoad();
    object.ResetToDefaults();
    return object.ReadAscii(file, false);
}
