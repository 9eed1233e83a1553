// The polygon property: text and binary forms of a polygon member.
#include "objects/Polygon2DProperty.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/objects/MemoryObjectFile.h"

namespace
{

struct Brick
{
    Polygon2D outline;
    Polygon2D path;
};

constexpr uint32_t kPolygonShown = CPropertyDescriptor::kEditorEditable;

TEST(Polygon2DPropertyTest, TextAndBinaryFormsRoundTrip)
{
    Polygon2DProperty outline("Outline", Member(&Brick::outline), kPolygonShown, nullptr);
    Brick b;
    // Six numbers make three points, x before y.
    outline.FromText(&b, DString("10, 20, 30, 20, 30, 40"), nullptr);
    EXPECT_EQ(b.outline.GetCount(), 3u);
    EXPECT_EQ(std::string(outline.ToText(&b).CStr()), "10, 20, 30, 20, 30, 40");

    MemoryObjectFile file;
    outline.WriteBinary(&b, &file);
    // Eight bytes of heading come first, then the point count in four bytes, low byte first. The
    // length is given explicitly because the literal holds zero bytes.
    EXPECT_EQ(file.Bytes().substr(0, 12), std::string("POLY2D\0\x07\x03\0\0\0", 12));
    file.Seek(0);
    Brick back;
    ASSERT_TRUE(outline.ReadBinary(&back, &file));
    EXPECT_EQ(std::string(outline.ToText(&back).CStr()), "10, 20, 30, 20, 30, 40");

    // Claims 9 points, but just 4 bytes follow the 12-byte heading and count.
    MemoryObjectFile damaged(std::string("POLY2D\0\x07\x09\0\0\0\0\0\0\0", 16));
    EXPECT_FALSE(outline.ReadBinary(&back, &damaged));
    // The three points read before are gone: a failed read leaves the polygon empty, not as it
    // was.
    EXPECT_EQ(back.outline.GetCount(), 0u);
}

TEST(Polygon2DPropertyTest, DefaultsCopiesAndArraysOwnTheirPoints)
{
    Polygon2D shape;
    shape.FromText("0, 0, 5, 0, 5, 5");
    Polygon2DProperty path("Path", Member(&Brick::path), kPolygonShown, &shape);
    Brick a;
    path.SetToDefault(&a);
    EXPECT_EQ(a.path.GetCount(), 3u);
    // Equal points in separate storage. Sharing the default's array would have two polygons
    // release the same memory.
    EXPECT_NE(a.path.GetPoints(), shape.GetPoints());

    Brick c;
    path.CopyValue(&c, &a, &path);
    EXPECT_EQ(std::string(path.ToText(&c).CStr()), "0, 0, 5, 0, 5, 5");

    // The elements must come back as usable empty polygons, since they are read and copied into
    // directly below.
    void* array = path.NewValueArray(3, 0, 0xFFFFFFFFu);
    ASSERT_NE(array, nullptr);
    auto* polygons = static_cast<Polygon2D*>(array);
    EXPECT_EQ(polygons[2].GetCount(), 0u);
    // Gives one element points of its own, so that freeing the array has more than the bare
    // elements to release.
    polygons[1].CopyFrom(shape);
    path.FreeValueArray(array, 3); // releases the copied points too
}

} // namespace
