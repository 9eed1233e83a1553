/*
 * Defines a brick that holds a place without taking part in play, together with its style sheet.
 * The two classes name each other through GetBrickClass and GetStyleSheetClass, and the sheet
 * supplies the one image, looked up by index in the sequence list. That image becomes a sprite
 * layer only while the editor is placing or the playfield shows editor-only bricks. Hitters pass
 * through the marker, acid and destruction are refused, and it does not hold up the end of a
 * round.
 */
#include "game/bricks/CBrickPositionMarker.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/EditorPlacement.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"

namespace
{
const LocalizedText s_brickPositionMarkerTypeName("Position Marker", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetPositionMarker, CBrickStyleSheet, 0.0f,
                &CBrickStyleSheetPositionMarker::RegisterProperties);

void CBrickStyleSheetPositionMarker::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CListItemProperty("Primary Sequence", Member(&CBrickStyleSheetPositionMarker::m_PrimarySequence),
                              &GetSequenceList(), CPropertyDescriptor::kEditorEditable, nullptr, {}, true));
}

CBrickStyleSheetPositionMarker::CBrickStyleSheetPositionMarker()
{
    ConstructOwnPropertyValues();
    // The shapes are emptied here as well, since this constructor does not call ResetToDefaults.
    m_CollisionPoly = Polygon2D();
    m_GridPolygon = Polygon2D();
}

CBrickStyleSheetPositionMarker::~CBrickStyleSheetPositionMarker()
{
    DestructOwnPropertyValues();
}

void CBrickStyleSheetPositionMarker::ResetToDefaults()
{
    // The base reset must come first: whatever shapes it leaves are then emptied, which keeps the
    // marker without an outline.
    CBrickStyleSheet::ResetToDefaults();
    m_CollisionPoly = Polygon2D();
    m_GridPolygon = Polygon2D();
}

CClassInfo* CBrickStyleSheetPositionMarker::GetBrickClass()
{
    return CBrickPositionMarker::SGetClassInfo();
}

CSequence* CBrickStyleSheetPositionMarker::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPositionMarker, CBrickBase, 0.0f, nullptr);

CBrickPositionMarker::CBrickPositionMarker()
{
    ConstructOwnPropertyValues();
}

CBrickPositionMarker::~CBrickPositionMarker()
{
    DestructOwnPropertyValues();
}

const char* CBrickPositionMarker::GetTypeDisplayName()
{
    return s_brickPositionMarkerTypeName.CStr();
}

CClassInfo* CBrickPositionMarker::GetStyleSheetClass()
{
    return CBrickStyleSheetPositionMarker::SGetClassInfo();
}

void CBrickPositionMarker::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickPositionMarker::ApplyStyleSheetImage()
{
    CPlayfield* field = GetPlayfield();
    // Placing in the editor is enough even without a playfield. If neither condition holds, no
    // layer is added here, and that is what keeps the marker unseen in play.
    const bool editorShows = LevelEditor_IsPlacing() || (field && field->ShowsEditorOnlyBricks());
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (editorShows && sheet)
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}
