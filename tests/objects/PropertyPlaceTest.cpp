// A property row's place: the object held by a watcher and the steps down to
// the value, resolved at each use. Storage an insert or a delete moves or
// frees is never read; a place that leads nowhere any more resolves to null.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/PropertyPlace.h"
#include "tests/objects/ObjectFileClasses.h"

namespace
{
// A shelf of notes, stored as an array of pointers with room to spare.
class CTestShelf : public CObject
{
    DECLARE_CLASS(CTestShelf)
public:
    CTestShelf() { ConstructOwnPropertyValues(); }
    ~CTestShelf() override { DestructOwnPropertyValues(); }

    static CArrayProperty& Slots()
    {
        return *static_cast<CArrayProperty*>(SGetClassInfo()->FindProperty("Slots", nullptr));
    }
    CTestNote*& At(uint32_t i) { return *static_cast<CTestNote**>(Slots().GetElement(this, i)); }
    // count notes titled "N0", "N1", ...
    void Fill(uint32_t count)
    {
        Slots().SetCount(this, count, 0xFFFFFFFFu, true);
        for (uint32_t i = 0; i < count; ++i)
        {
            At(i) = new CTestNote;
            At(i)->m_title.Format("N%u", unsigned(i));
        }
    }

    CObject** m_slots = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        auto* slot = new CObjectProperty("Slot", BlockMember<CObject*>(), CTestNote::SGetClassInfo(),
                                         CPropertyDescriptor::kEditorEditable, nullptr, {});
        info.AddProperty(new CArrayProperty("Slots", Member(&CTestShelf::m_count), Member(&CTestShelf::m_capacity),
                                            Member(&CTestShelf::m_slots), "m_slots", false, slot,
                                            CPropertyDescriptor::kEditorEditable));
    }
};

// The place of slot index of the shelf and, with contained, of the note in it.
PropertyPlace PlaceOf(CTestShelf& shelf, uint32_t index, bool contained)
{
    PropertyPlaceScope root(&shelf);
    PropertyPlaceScope slot(PropertyPlace::Step::kArrayElement, &CTestShelf::Slots(), index);
    if (!contained)
        return PropertyPlace::Current();
    PropertyPlaceScope note(PropertyPlace::Step::kContained, CTestShelf::Slots().GetElementDescriptor(), 0,
                            shelf.At(index)->GetClassInfo());
    return PropertyPlace::Current();
}
} // namespace

IMPLEMENT_CLASS(CTestShelf, CObject, 1.0f, &CTestShelf::RegisterProperties);

TEST(PropertyPlaceTest, APlaceFollowsItsSlotThroughMovedStorageAndLeadsNowhereOnceItIsGone)
{
    const struct
    {
        const char* edit;
        std::function<void(CTestShelf&)> act;
        // What slot 2 and the note place of slot 2 resolve to after it: the
        // title of the note there, or "" for nowhere.
        const char* slot;
        const char* note;
    } cases[] = {
        {"nothing", [](CTestShelf&) {}, "N2", "N2"},
        {"an insert past the storage's room", [](CTestShelf& shelf) { CTestShelf::Slots().SetCount(&shelf, 4, 0); },
         "N1", "N1"},
        {"a delete before the slot", [](CTestShelf& shelf) { CTestShelf::Slots().SetCount(&shelf, 2, 0); }, "", ""},
        {"the count made smaller", [](CTestShelf& shelf) { CTestShelf::Slots().SetCount(&shelf, 2); }, "", ""},
        {"the note replaced by one of another class",
         [](CTestShelf& shelf) {
             delete shelf.At(2);
             shelf.At(2) = new CTestThumbnailNote;
             shelf.At(2)->m_title = "T";
         },
         "T", ""},
        {"the slot emptied",
         [](CTestShelf& shelf) {
             delete shelf.At(2);
             shelf.At(2) = nullptr;
         },
         "(none)", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.edit);
        CTestShelf shelf;
        shelf.Fill(3);
        const PropertyPlace slot = PlaceOf(shelf, 2, false);
        const PropertyPlace note = PlaceOf(shelf, 2, true);
        EXPECT_EQ(PropertyPlace::Current().Resolve(), nullptr) << "no place outside the making";
        c.act(shelf);
        auto* base = static_cast<CTestNote**>(slot.Resolve());
        const std::string slotShows =
            !base ? "" : (*base ? std::string((*base)->m_title.CStr()) : std::string("(none)"));
        EXPECT_EQ(slotShows, c.slot);
        if (base)
        {
            EXPECT_EQ(static_cast<void*>(base), CTestShelf::Slots().GetElement(&shelf, 2))
                << "the storage as it is now";
        }
        auto* shown = static_cast<CTestNote*>(note.Resolve());
        EXPECT_EQ(shown ? std::string(shown->m_title.CStr()) : std::string(), c.note);
    }

    // The shelf gone: its places lead nowhere.
    auto* shelf = new CTestShelf;
    shelf->Fill(1);
    const PropertyPlace place = PlaceOf(*shelf, 0, true);
    ASSERT_NE(place.Resolve(), nullptr);
    delete shelf;
    EXPECT_EQ(place.Resolve(), nullptr);
    EXPECT_EQ(place.GetRoot(), nullptr);
}
