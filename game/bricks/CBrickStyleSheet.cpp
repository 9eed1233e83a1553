#include "game/bricks/CBrickStyleSheet.h"

#include "foundation/CListener.h"
#include "foundation/Path.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickInfo.h"
#include "game/bricks/StyleSheetHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CStringProperty.h"
#include "objects/ObjectWatchers.h"
#include "objects/Polygon2DProperty.h"
#include "game/play/Tutorial.h"

// The first corner is repeated as the fifth point to close the outline. Half sizes 20 and 12 give
// a rectangle 40 wide and 24 high, from (-20, -12) to (20, 12).
Polygon2D MakeClosedRectangle(float halfWidth, float halfHeight)
{
    const Vector2D points[] = {{-halfWidth, -halfHeight},
                               {halfWidth, -halfHeight},
                               {halfWidth, halfHeight},
                               {-halfWidth, halfHeight},
                               {-halfWidth, -halfHeight}};
    Polygon2D polygon;
    polygon.SetPoints(points, 5);
    return polygon;
}

namespace
{

// Built once; every new sheet copies them.
const Polygon2D& DefaultCollisionPoly()
{
    // 39.5 by 22, so it lies inside the 40 by 24 grid rectangle with 0.25 to spare at each side
    // and 1 above and below.
    static const Polygon2D polygon = MakeClosedRectangle(19.75f, 11.0f);
    return polygon;
}

const Polygon2D& DefaultGridPolygon()
{
    static const Polygon2D polygon = MakeClosedRectangle(20.0f, 12.0f);
    return polygon;
}
} // namespace

IMPLEMENT_ABSTRACT_CLASS(CBrickStyleSheet, CObject, 1.0f, &CBrickStyleSheet::RegisterProperties);

void CBrickStyleSheet::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStringProperty("Name", Member(&CBrickStyleSheet::m_Name), kEditable, "", {}));
    info.AddProperty(new CStringProperty("Description", Member(&CBrickStyleSheet::m_Description), kEditable, "", {}));
    info.AddProperty(new CListItemProperty("Editor Button Sequence", Member(&CBrickStyleSheet::m_EditorButtonSequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CIntProperty("Score", "Points", Member(&CBrickStyleSheet::m_Score), kEditable, 1, {}, 0, 0));
    info.AddProperty(new CListItemProperty("Hit Tutorial", Member(&CBrickStyleSheet::m_HitTutorial), &GetTutorialList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Destroyed Tutorial", Member(&CBrickStyleSheet::m_DestroyedTutorial),
                                           &GetTutorialList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CObjectArrayProperty(
        "Particles/Break Particle Types", Member(&CBrickStyleSheet::m_BreakParticleTypeCount),
        Member(&CBrickStyleSheet::m_BreakParticleTypeCapacity), Member(&CBrickStyleSheet::m_BreakParticleTypes),
        "m_BreakParticleTypes", CParticleType::SGetClassInfo(), kEditable));
    // The two polygon defaults are passed by address. They are function-local statics, so the
    // pointers stay valid after this function returns.
    info.AddProperty(new Polygon2DProperty("Collision Poly", Member(&CBrickStyleSheet::m_CollisionPoly), kEditable,
                                           &DefaultCollisionPoly()));
    info.AddProperty(new Polygon2DProperty("Grid Polygon", Member(&CBrickStyleSheet::m_GridPolygon), kEditable,
                                           &DefaultGridPolygon()));
}

// The shapes set here are those of an ordinary brick. A derived constructor runs later and may
// replace them, as the teleporter's sheet does.
CBrickStyleSheet::CBrickStyleSheet()
{
    m_CollisionPoly = DefaultCollisionPoly();
    m_GridPolygon = DefaultGridPolygon();
    ConstructOwnPropertyValues();
}

CBrickStyleSheet::~CBrickStyleSheet()
{
    // Held by the polygon tool as a sheet.
    ObjectWatchers_TellGoing(this);
    DestructOwnPropertyValues();
}

CFrame* CBrickStyleSheet::GetEditorButtonFrame()
{
    if (m_EditorButtonSequence == 0)
        return nullptr;
    // The index may lead to no sequence, so the result is checked before its first frame is asked
    // for.
    CSequence* sequence = GetSequenceList().GetAt(m_EditorButtonSequence);
    return sequence ? sequence->GetFrame(0) : nullptr;
}

// The theme search does nothing while the list is not yet enumerated, so a sheet loaded before
// that keeps theme 0 here.
void CBrickStyleSheet::OnLoaded(ObjectPointerSink* context)
{
    CObject::OnLoaded(context);
    MatchBackgroundByFolder();
}

void CBrickStyleSheet::SetCollisionShape(const Polygon2D& shape)
{
    m_CollisionPoly = shape;
    // The grid polygon starts again from the given shape on each call, so repeated calls do not
    // add up the half pixel.
    m_GridPolygon = shape;
    m_GridPolygon.Inflate(0.5f);
}

void CBrickStyleSheet::MatchBackgroundByFolder()
{
    BrickStyleSheetList& list = GetStyleSheetList();
    // A theme already found or set is kept. Code that wants a new search must first set it to 0,
    // as OnNewItemPlaced does.
    if (m_Theme != 0 || !list.IsEnumerated())
        return;
    const uint32_t index = list.IndexOfObject(this);
    if (index == VirtualArrayBase::kNoIndex)
        return;
    DString itemName, folder;
    list.GetNameAt(&itemName, index);
    if (!GetThemeFolderName(itemName.CStr(), &folder))
        return;
    m_Theme = StyleSheetHooks_BackgroundOfFolder(folder.CStr());
}

// Fills in what all sheet classes share and returns false, since the base claims no brick type. A
// derived class can call this first and then decide about the record itself.
bool CBrickStyleSheet::InitFromBrickInfo(CBrickInfo* info)
{
    m_EditorButtonSequence = info->m_PrimarySequence;
    CClassInfo* sheetClass = CBrickStyleSheet::SGetClassInfo();
    // Both lookups go by name and their results are used directly, so renaming either property
    // means changing the name here too.
    CPropertyDescriptor* types = sheetClass->FindProperty("Break Particle Types", nullptr);
    CPropertyDescriptor* recordTypes = CBrickInfo::SGetClassInfo()->FindProperty("Break Particle Types", nullptr);
    types->CopyValue(this, info, recordTypes);
    m_CollisionPoly = info->m_CollisionPolygon;
    // A fixed 32 by 18, not derived from the record's collision polygon, which is why
    // SetCollisionShape is not used here.
    m_GridPolygon = MakeClosedRectangle(16.0f, 9.0f);
    return false;
}

bool CBrickStyleSheet::GetThemeFolderName(const char* itemName, DString* out)
{
    DString folder, name, parent;
    // The first split cuts off the item name and the second keeps the last folder: "a/b/c" becomes
    // "a/b", then "b". A plain "c" has no folder and gives false.
    Path_SplitText(itemName, &folder, &name);
    if (folder.IsEmpty())
        return false;
    Path_Split(folder, &parent, out);
    return !out->IsEmpty();
}

BrickStyleSheetList::BrickStyleSheetList() : VirtualArrayOf<CBrickStyleSheet>("BrickStyleSheet") {}

void BrickStyleSheetList::OnNewItemPlaced(uint32_t index)
{
    if (CBrickStyleSheet* sheet = GetAt(index))
    {
        // Without this reset MatchBackgroundByFolder would return at once for a copy that brought
        // along a theme.
        sheet->m_Theme = 0;
        sheet->MatchBackgroundByFolder();
    }
}

DString* BrickStyleSheetList::GetItemDisplayName(DString* out, uint32_t index)
{
    CBrickStyleSheet* sheet = GetAt(index);
    if (sheet)
    {
        // The localized name wins over the plain text. If the chosen one is empty too, the item
        // name is used below.
        const DString& name = sheet->m_Name.localized.IsEmpty() ? sheet->m_Name.text : sheet->m_Name.localized;
        if (!name.IsEmpty())
        {
            *out = name;
            return out;
        }
    }
    return GetNameAt(out, index);
}

namespace
{
// The asset browser's picture of a style: a brick of the sheet's class on
// a sprite of its own.
class BrickStylePreview final : public CListener
{
public:
    // CreateBrickSprite may return null, so each method checks m_Sprite. The preview owns the
    // sprite and deletes it.
    BrickStylePreview(void* owner, uint32_t index)
        : CListener(owner, index), m_Sprite(GetStyleSheetList().CreateBrickSprite(index))
    {}
    ~BrickStylePreview() override { delete m_Sprite; }

    void Draw(CFrameInterface* target, int32_t x, int32_t y) override
    {
        if (!m_Sprite)
            return;
        m_Sprite->SetPosition({float(x), float(y)});
        m_Sprite->Draw(target);
    }
    void Update(float) override
    {
        if (m_Sprite)
            m_Sprite->Update();
    }
    FrameRect* GetRect(FrameRect* out) override
    {
        *out = {0, 0, 0, 0};
        if (m_Sprite)
            m_Sprite->GetBoundingRect(out);
        return out;
    }

private:
    CLayeredSprite* m_Sprite;
};

CListener* MakeBrickStylePreview(void* owner, uint32_t index)
{
    return new BrickStylePreview(owner, index);
}
} // namespace

ListPreviewFactory BrickStyleSheetList::GetPreviewFactory()
{
    return &MakeBrickStylePreview;
}

// Gives up with null at each step that can fail: no sheet, no brick class or an abstract one, no
// object, or an object that is no brick. The caller owns the returned sprite.
CLayeredSprite* BrickStyleSheetList::CreateBrickSprite(uint32_t index)
{
    CBrickStyleSheet* sheet = GetAt(index);
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    if (!brickClass || brickClass->IsAbstract())
        return nullptr;
    CObject* object = brickClass->CreateObject(0, 0xFFFFFFFFu);
    if (!object)
        return nullptr;
    // Checked before the static_cast below, which does no check of its own; the unwanted object is
    // deleted here because nobody else holds it.
    if (!object->IsKindOf(CBrickBase::SGetClassInfo()))
    {
        delete object;
        return nullptr;
    }
    auto* brick = static_cast<CBrickBase*>(object);
    // Defaults come first so that they cannot undo the choice of sheet, and the sheet is set
    // before the brick is attached to its sprite.
    brick->ResetToDefaults();
    brick->SetStyleSheet(index);
    auto* sprite = new CLayeredSprite();
    brick->AttachToSprite(sprite);
    return sprite;
}

// The list is built on the first call, and every caller shares that one instance.
BrickStyleSheetList& GetStyleSheetList()
{
    static BrickStyleSheetList list;
    return list;
}

void SetupBrickStyleSheetList(const char* folder)
{
    BrickStyleSheetList& list = GetStyleSheetList();
    // The list needs its folder before the aliases are added, because their targets are looked for
    // among its items.
    list.Setup("BrickStyleSheet", folder, 0);
    list.AddAlias("Programmer/AcceleratorExample", "Ball Accelerator");
    list.AddAlias("Programmer/DeceleratorExample", "Ball Decelerator");
}

CBrickStyleSheet* MakeStyleSheetStandIn(CClassInfo* sheetClass)
{
    if (!sheetClass || sheetClass->IsAbstract())
        return nullptr;
    // The first sheet of the kind lends its picture and shape, so the brick
    // is seen and picked as any other; index 0 is "!None".
    BrickStyleSheetList& list = GetStyleSheetList();
    CObject* object = nullptr;
    // Stops at the first match; a sheet of a class derived from sheetClass counts as well.
    for (uint32_t i = 1; i < list.GetCount() && !object; ++i)
        if (CBrickStyleSheet* sheet = list.GetAt(i); sheet && sheet->IsKindOf(sheetClass))
            object = sheet->Clone(0, 0xFFFFFFFFu);
    // No listed sheet fits, so a new one with default values has to do.
    if (!object)
    {
        object = sheetClass->CreateObject(0, 0xFFFFFFFFu);
        if (object)
            object->ResetToDefaults();
    }
    if (object && !object->IsKindOf(CBrickStyleSheet::SGetClassInfo()))
    {
        delete object;
        return nullptr;
    }
    auto* standIn = static_cast<CBrickStyleSheet*>(object);
    // Only the clone or new object is renamed; the sheet in the list keeps its name.
    if (standIn)
        standIn->m_Name.text = "Missing Style Sheet";
    return standIn;
}
