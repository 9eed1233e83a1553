#pragma once
// Registered classes for the object-file tests.
//
//   CObject
//   +- CTestNote: Title, Body, Count, Center Position, Drift, Author
//      +- CTestThumbnailNote: Thumbnail/Compressed Thumbnail (a blob)
#include <cstdint>

#include "foundation/Vector2D.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"

class CTestNote : public CObject
{
    DECLARE_CLASS(CTestNote)
public:
    CTestNote() { ConstructOwnPropertyValues(); }
    ~CTestNote() override { DestructOwnPropertyValues(); }

    DString m_title;
    DString m_body;
    int32_t m_count = 0;
    IntPoint m_center{400, 300};
    Vector2D m_drift{0.0f, 0.0f};
    char* m_author = nullptr;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CTestThumbnailNote : public CTestNote
{
    DECLARE_CLASS(CTestThumbnailNote)
public:
    CTestThumbnailNote() { ConstructOwnPropertyValues(); }
    ~CTestThumbnailNote() override { DestructOwnPropertyValues(); }

    uint8_t* m_thumbnail = nullptr;
    uint32_t m_thumbnailSize = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
