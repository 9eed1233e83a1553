#pragma once
// An object's saved forms, and the check that a class's object read back
// from its text and from its binary form saves the same bytes again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "tests/objects/MemoryObjectFile.h"

inline std::string SavedText(CObject& object)
{
    MemoryObjectFile file;
    object.WriteAscii(&file, true);
    return file.Bytes();
}

inline std::string SavedBinary(CObject& object)
{
    MemoryObjectFile file;
    object.WriteBinary(&file);
    return file.Bytes();
}

// Reads the text into a new object of the object's class, which must equal
// the object and write the text back; its binary form read into another new
// object writes the same binary and text again.
inline void ExpectRoundTrips(CObject& object, const std::string& text)
{
    std::unique_ptr<CObject> fromText(object.GetClassInfo()->CreateObject(0, 0xFFFFFFFFu));
    ASSERT_NE(fromText, nullptr);
    MemoryObjectFile input(text);
    ASSERT_TRUE(fromText->ReadAscii(&input, false)) << text;
    EXPECT_TRUE(fromText->IsEqual(&object)) << text;
    EXPECT_EQ(SavedText(*fromText), text);

    const std::string binary = SavedBinary(*fromText);
    std::unique_ptr<CObject> fromBinary(object.GetClassInfo()->CreateObject(0, 0xFFFFFFFFu));
    MemoryObjectFile binaryInput(binary);
    ASSERT_TRUE(fromBinary->ReadBinary(&binaryInput)) << text;
    EXPECT_EQ(SavedBinary(*fromBinary), binary);
    EXPECT_EQ(SavedText(*fromBinary), text);
}

// The object saved, loaded and saved again gives the same bytes.
inline void ExpectRoundTrips(CObject& object)
{
    ExpectRoundTrips(object, SavedText(object));
}
