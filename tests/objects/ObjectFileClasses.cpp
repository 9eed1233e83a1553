/*
 * Registers the two note classes and describes their members to the property system, which loads,
 * saves and compares them from these descriptions. The order of the AddProperty calls is the order
 * of the lines in a saved file. GetLastProperty changes the property added just before it, so such
 * a call must follow its own AddProperty directly.
 */
#include "tests/objects/ObjectFileClasses.h"

#include "objects/CBinaryBlobProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CStringProperty.h"

IMPLEMENT_CLASS(CTestNote, CObject, 1.0f, &CTestNote::RegisterProperties);
IMPLEMENT_CLASS(CTestThumbnailNote, CTestNote, 1.0f, &CTestThumbnailNote::RegisterProperties);

void CTestNote::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CStringProperty("Title", Member(&CTestNote::m_title), kShown, "Untitled", {}));
    info.AddProperty(new CStringProperty("Body", Member(&CTestNote::m_body), kShown, "", {}));
    info.GetLastProperty()->SetSaveWhenDefault(false);
    info.AddProperty(new CIntProperty("Count", Member(&CTestNote::m_count), kShown, 0, {}, 0, 100));
    // A file line "Number=5" thus loads into m_count and is saved as "Count=5".
    info.GetLastProperty()->SetOldName("Number");
    info.AddProperty(new CPointProperty("Center Position", Member(&CTestNote::m_center), kShown, 400, 300, {}));
    info.AddProperty(new CFloatPointProperty("Drift", Member(&CTestNote::m_drift), kShown, 0.0f, 0.0f, {}));
    info.AddProperty(new CCharStringProperty("Author", Member(&CTestNote::m_author), kShown, nullptr, {}));
    // Lines of this name are dropped on loading but still count as understood.
    info.AddIgnoredPropertyName("Old Layout");
}

void CTestThumbnailNote::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CBinaryBlobProperty("Thumbnail/Compressed Thumbnail", Member(&CTestThumbnailNote::m_thumbnail),
                                             Member(&CTestThumbnailNote::m_thumbnailSize),
                                             CPropertyDescriptor::kEditorHidden));
}
