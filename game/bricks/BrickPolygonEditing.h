#pragma once
// What the level editor's brick polygon editor edits: the polygon of the
// sole selected brick. A path brick owns its path; every other brick's
// collision polygon belongs to its style sheet, which is remembered and
// saved to its own file when editing ends. A failed save is handed back,
// never dropped: the edited polygon stays in the sheet in memory and the
// editor reports the failure.
#include "foundation/Vector2D.h"
#include "objects/ObjectWatchers.h"

class CBrickBase;
class CBrickStyleSheet;
class Polygon2D;

// True when the polygon editor may edit this brick (the selected one, null
// for none): a path brick, or a brick whose sheet's file may be written and
// is not the game's own (the game's rounds share its sheets).
bool BrickPolygonEditing_IsEnabledFor(CBrickBase* brick);
// The brick's sheet when its polygon is the game's own sheet's; else null.
CBrickStyleSheet* BrickPolygonEditing_GameSheetOf(CBrickBase* brick);

// Lets go of its brick and sheet as they go, whatever frees them. It keeps
// no address of the polygon: the brick's path or the remembered sheet's
// collision polygon is found at each use, so an edit lands in the sheet
// that is saved, never in another the brick was given meanwhile.
class BrickPolygonTarget final : public ObjectWatcher
{
public:
    void ObjectGoing(CObject* object) override;

    // What ending the editing did: the sheet it saved (null when none was
    // remembered, as for a path brick) and SaveObject's result (true when
    // nothing was to be saved).
    struct Deactivation
    {
        CBrickStyleSheet* sheet = nullptr;
        bool saved = true;
    };

    // The brick's editable polygon: a path brick's own path, else its
    // sheet's collision polygon; null for none.
    static Polygon2D* EditablePolygonOf(CBrickBase* brick);

    // Editing begins on the selected brick (null: nothing to edit).
    void Activate(CBrickBase* brick);
    // Editing ends: the remembered sheet is saved; the target is cleared.
    Deactivation Deactivate();

    CBrickBase* GetBrick() const { return m_brick; }
    CBrickStyleSheet* GetSheet() const { return m_sheet; }
    // The polygon handed to the editor (copied in there): the path brick's
    // own path, else the remembered sheet's collision polygon; null once
    // that is gone, or without a target.
    Polygon2D* GetPolygon() const;
    // Taking the edited polygon back: into the path brick's own path, else
    // into the remembered sheet; nothing once that is gone.
    void SetPolygon(const Polygon2D& polygon);
    // An editor point (playfield) as a polygon point: relative to the sprite.
    Vector2D ToPolygonPoint(const Vector2D& editorPoint) const;
    // Whether the editor must close: the sole selected brick is not the
    // target (or the target is gone), or it no longer stands on the sheet
    // edited.
    bool MustClose(CBrickBase* soleSelected) const;

private:
    CBrickBase* m_brick = nullptr;
    CBrickStyleSheet* m_sheet = nullptr;
    // The brick keeps its polygon itself (a path brick), so no sheet is remembered.
    bool m_ownPolygon = false;
};
