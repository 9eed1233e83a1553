// Pointers nulled when their object dies; the converter list.
#include <gtest/gtest.h>

#include <memory>

#include "tests/objects/ObjectFileClasses.h"
#include "objects/CObjectProperty.h"
#include "objects/PointerToBeNulled.h"

// Registers the addresses of two local pointers with the note and expects both to be null once the
// note is deleted.
TEST(PointerToBeNulledTest, FieldsReadNullAfterTheObjectDies)
{
    auto* note = new CTestNote;
    CObject* a = note;
    CObject* b = note;
    CPointerToBeNulledArray::RemovePointer(note, &a); // never added: nothing happens
    CPointerToBeNulledArray::AddPointer(note, &a);
    // The same address a second time makes a second entry. The removal below takes out one of
    // them, so of three entries two are left, one for a and one for b.
    CPointerToBeNulledArray::AddPointer(note, &a);
    CPointerToBeNulledArray::AddPointer(note, &b);
    CPointerToBeNulledArray::RemovePointer(note, &a);
    // The array is kept as a dynamic value of the note itself, so it can be fetched from the
    // object it watches over.
    auto* array = static_cast<CPointerToBeNulledArray*>(CPointerToBeNulledArray::GetProperty().GetDynamicValue(note));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetCount(), 2u);
    delete note;
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

namespace
{
class NoteToThumbnail : public ObjectConverter
{
public:
    const char* GetConversion(CObject* object, CClassInfo** targetClass) override
    {
        // Null means the converter does not handle this object, and targetClass is then left
        // untouched.
        if (!object->IsKindOf(CTestNote::SGetClassInfo()))
            return nullptr;
        *targetClass = CTestThumbnailNote::SGetClassInfo();
        return "Thumbnail Note";
    }
    CObject* Convert(CObject*) override { return new CTestThumbnailNote; }
};
} // namespace

TEST(PointerToBeNulledTest, NewestConverterComesFirst)
{
    // Static because construction alone puts a converter on the shared list, which would otherwise
    // point at dead locals after the test.
    static NoteToThumbnail first;
    static NoteToThumbnail second;
    EXPECT_EQ(ObjectConverter::GetFirst(), &second);
    EXPECT_EQ(second.GetNext(), &first);
    CTestNote note;
    CClassInfo* target = nullptr;
    EXPECT_STREQ(ObjectConverter::GetFirst()->GetConversion(&note, &target), "Thumbnail Note");
    EXPECT_EQ(target, CTestThumbnailNote::SGetClassInfo());
    // Convert returns a new object that the caller must free. The note passed in lives on the
    // stack and stays as it is.
    std::unique_ptr<CObject> converted(first.Convert(&note));
    EXPECT_TRUE(converted->IsKindOf(CTestThumbnailNote::SGetClassInfo()));
}
