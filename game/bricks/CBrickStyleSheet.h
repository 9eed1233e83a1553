#pragma once
// What every brick of one look shares: names, editor button, collision and
// grid shapes, score and tutorial pages. Each brick type pairs its brick
// class with a sheet class derived from this one; bricks refer to their
// sheet by its index in the list "BrickStyleSheet" and never own it.
#include <cstdint>

#include "foundation/Polygon2D.h"
#include "game/play/PlaySparkSheet.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "objects/VirtualArrayOf.h"

class CBrickInfo;
class CFrame;
class CLayeredSprite;
class CParticleType;
class CSequence;

// The closed rectangle around the origin with these half sizes.
Polygon2D MakeClosedRectangle(float halfWidth, float halfHeight);

class CBrickStyleSheet : public CObject, public PlaySparkSheet
{
    DECLARE_CLASS(CBrickStyleSheet)
public:
    const CParticleType* GetBreakParticleTypes(uint32_t& count) const override
    {
        count = m_BreakParticleTypeCount;
        return m_BreakParticleTypes;
    }
    CObject* GetSheetObject() override { return this; }
    CBrickStyleSheet();
    ~CBrickStyleSheet() override;

    // Looks for the sheet's theme the first time it loads.
    void OnLoaded(ObjectPointerSink* context) override;

    // Fills the sheet from a legacy brick record; true when this sheet
    // class claims the record's "Brick Type" (the base claims none).
    virtual bool InitFromBrickInfo(CBrickInfo* info);
    // The class of the bricks this sheet belongs to.
    virtual CClassInfo* GetBrickClass() = 0;
    // The style's main image; null for sheets without one.
    virtual CSequence* GetPrimarySequence() { return nullptr; }

    // A new collision shape: the collision polygon, and the grid polygon
    // half a pixel around it.
    void SetCollisionShape(const Polygon2D& shape);

    // The first frame of "Editor Button Sequence"; null when it names none.
    CFrame* GetEditorButtonFrame();

    // The sub-folder directly holding an item of the list ("a/b/c" gives
    // "b", "b/c" gives "b"); false for an item at the top of the folder.
    static bool GetThemeFolderName(const char* itemName, DString* out);
    // While the theme is 0: the index of the first background whose names
    // match the folder directly holding this sheet in the list (asked of
    // the backgrounds through StyleSheetHooks); stays 0 when the sheet is
    // not in the list, sits at its top or matches none.
    void MatchBackgroundByFolder();

    LocalizedStringPair m_Name;
    LocalizedStringPair m_Description;
    uint32_t m_Theme = 0;
    uint32_t m_EditorButtonSequence = 0;
    Polygon2D m_CollisionPoly;
    Polygon2D m_GridPolygon;
    int32_t m_Score = 1;
    uint32_t m_HitTutorial = 0;
    uint32_t m_DestroyedTutorial = 0;
    // "Particles/Break Particle Types": may replace the break
    // generator's own types.
    CParticleType* m_BreakParticleTypes = nullptr;
    uint32_t m_BreakParticleTypeCount = 0;
    uint32_t m_BreakParticleTypeCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The named list "BrickStyleSheet" of the "BrickStyleSheet" object files.
class BrickStyleSheetList : public VirtualArrayOf<CBrickStyleSheet>
{
public:
    BrickStyleSheetList();

    // The sheet's "Name" when it has one, else the item name.
    DString* GetItemDisplayName(DString* out, uint32_t index) override;
    ListPreviewFactory GetPreviewFactory() override;
    // A sheet made while the game runs belongs to the background of its
    // folder, as one read at start-up does (a copy does not keep the
    // background of the sheet it was made from).
    void OnNewItemPlaced(uint32_t index) override;

    // A new sprite, not in any list, bound to a new brick of the class the
    // sheet at the index belongs to; null when the list is empty or the
    // class makes no brick.
    CLayeredSprite* CreateBrickSprite(uint32_t index);
};

BrickStyleSheetList& GetStyleSheetList();

// A new sheet of the class (the caller owns it), no item of the list: what a
// brick whose own sheet is gone is drawn and shaped by until another is
// chosen. A copy of the list's first sheet of that class, else a new
// sheet's defaults; named "Missing Style Sheet". Null for a class that is
// no sheet class or can not be made.
CBrickStyleSheet* MakeStyleSheetStandIn(CClassInfo* sheetClass);

// What the game's start-up does for the list: its name and folder, and the
// old names of the speed changers' sheets (a missing target is fatal).
void SetupBrickStyleSheetList(const char* folder);
