/*
 * Remembers what one polygon edit works on and sends reads and writes to the place where that
 * polygon lives. Activate records the brick and, unless it is a path brick, its sheet; later calls
 * use that record and not the brick's present sheet. Deactivate saves the sheet and clears the
 * record, while ObjectGoing nulls the pointers to objects that are being freed.
 */
#include "game/bricks/BrickPolygonEditing.h"

#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "objects/EditorHooks.h"

namespace
{

// A brick that keeps its polygon itself, not in its sheet: the path brick.
CBrickPathPolygon* OwnerOfOwnPolygon(CBrickBase* brick)
{
    return dynamic_cast<CBrickPathPolygon*>(brick);
}

} // namespace

bool BrickPolygonEditing_IsEnabledFor(CBrickBase* brick)
{
    if (!brick)
        return false;
    if (OwnerOfOwnPolygon(brick))
        return true;
    CBrickStyleSheet* sheet = brick->GetStyleSheet();
    return sheet && IsObjectEditable(sheet);
}

CBrickStyleSheet* BrickPolygonEditing_GameSheetOf(CBrickBase* brick)
{
    CBrickStyleSheet* sheet = brick && !OwnerOfOwnPolygon(brick) ? brick->GetStyleSheet() : nullptr;
    return sheet && IsObjectGameData(sheet) ? sheet : nullptr;
}

Polygon2D* BrickPolygonTarget::EditablePolygonOf(CBrickBase* brick)
{
    if (!brick)
        return nullptr;
    if (CBrickPathPolygon* path = OwnerOfOwnPolygon(brick))
        return &path->m_Polygon;
    return brick->GetCollisionPolygon(brick->m_Sprite);
}

void BrickPolygonTarget::Activate(CBrickBase* brick)
{
    m_brick = brick;
    // The cast of a null brick gives null, so Activate with null leaves neither an own polygon nor
    // a sheet.
    m_ownPolygon = OwnerOfOwnPolygon(brick) != nullptr;
    m_sheet = brick && !m_ownPolygon ? brick->GetStyleSheet() : nullptr;
}

Polygon2D* BrickPolygonTarget::GetPolygon() const
{
    if (m_ownPolygon)
        return m_brick ? EditablePolygonOf(m_brick) : nullptr;
    return m_sheet ? &m_sheet->m_CollisionPoly : nullptr;
}

BrickPolygonTarget::Deactivation BrickPolygonTarget::Deactivate()
{
    Deactivation result;
    if (m_sheet)
    {
        result.sheet = m_sheet;
        // A sheet that may not be edited is not written and is reported as not saved.
        result.saved = IsObjectEditable(m_sheet) && SaveObject(m_sheet);
    }
    m_brick = nullptr;
    m_sheet = nullptr;
    m_ownPolygon = false;
    return result;
}

void BrickPolygonTarget::ObjectGoing(CObject* object)
{
    // Each pointer is checked for itself: when only the brick goes, the sheet stays and Deactivate
    // can still save it.
    if (m_brick && object == static_cast<CObject*>(m_brick))
        m_brick = nullptr;
    if (m_sheet && object == static_cast<CObject*>(m_sheet))
        m_sheet = nullptr;
}

void BrickPolygonTarget::SetPolygon(const Polygon2D& polygon)
{
    if (m_ownPolygon && m_brick)
        m_brick->SetPolygon(polygon);
    else if (m_sheet)
        m_sheet->SetCollisionShape(polygon);
}

Vector2D BrickPolygonTarget::ToPolygonPoint(const Vector2D& editorPoint) const
{
    if (!m_brick || !m_brick->m_Sprite)
        return editorPoint;
    // With the sprite at (100, 50), the editor point (110, 45) becomes (10, -5).
    const Vector2D& at = m_brick->m_Sprite->m_Position;
    return {editorPoint.x - at.x, editorPoint.y - at.y};
}

bool BrickPolygonTarget::MustClose(CBrickBase* soleSelected) const
{
    // The null test is needed because a lost target and an empty selection would compare equal.
    if (!m_brick || soleSelected != m_brick)
        return true;
    // Both are alive here (watched): the brick still stands on the sheet edited.
    return !m_ownPolygon && (!m_sheet || m_brick->GetStyleSheet() != m_sheet);
}
