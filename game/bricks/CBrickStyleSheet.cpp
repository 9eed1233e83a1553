#include "game/bricks/CBrickStyleSheet.h"

#include "game/play/CParticleGeneratorInfo.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CStringProperty.h"
#include "objects/Polygon2DProperty.h"
#include "game/play/PlayStandIns.h"

namespace
{
constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;

// Built once; every new sheet copies them.
Polygon2D MakeRectangle(float halfWidth, float halfHeight)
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

const Polygon2D& DefaultCollisionPoly()
{
    static const Polygon2D polygon = MakeRectangle(19.75f, 11.0f);
    return polygon;
}

const Polygon2D& DefaultGridPolygon()
{
    static const Polygon2D polygon = MakeRectangle(20.0f, 12.0f);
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
    info.AddProperty(new Polygon2DProperty("Collision Poly", Member(&CBrickStyleSheet::m_CollisionPoly), kEditable,
                                           &DefaultCollisionPoly()));
    info.AddProperty(new Polygon2DProperty("Grid Polygon", Member(&CBrickStyleSheet::m_GridPolygon), kEditable,
                                           &DefaultGridPolygon()));
}

CBrickStyleSheet::CBrickStyleSheet()
{
    m_CollisionPoly = DefaultCollisionPoly();
    m_GridPolygon = DefaultGridPolygon();
    ConstructOwnPropertyValues();
}

CBrickStyleSheet::~CBrickStyleSheet()
{
    DestructOwnPropertyValues();
}

CFrame* CBrickStyleSheet::GetEditorButtonFrame()
{
    if (m_EditorButtonSequence == 0)
        return nullptr;
    CSequence* sequence = GetSequenceList().GetAt(m_EditorButtonSequence);
    return sequence ? sequence->GetFrame(0) : nullptr;
}

bool CBrickStyleSheet::GetThemeFolderName(const char* itemName, DString* out)
{
    DString folder, name, parent;
    Path_SplitText(itemName, &folder, &name);
    if (folder.IsEmpty())
        return false;
    Path_Split(folder, &parent, out);
    return !out->IsEmpty();
}

BrickStyleSheetList::BrickStyleSheetList() : VirtualArrayOf<CBrickStyleSheet>("BrickStyleSheet") {}

DString* BrickStyleSheetList::GetItemDisplayName(DString* out, uint32_t index)
{
    CBrickStyleSheet* sheet = GetAt(index);
    if (sheet)
    {
        const DString& name = sheet->m_Name.localized.IsEmpty() ? sheet->m_Name.text : sheet->m_Name.localized;
        if (!name.IsEmpty())
        {
            *out = name;
            return out;
        }
    }
    return GetNameAt(out, index);
}

BrickStyleSheetList& GetStyleSheetList()
{
    static BrickStyleSheetList list;
    return list;
}
