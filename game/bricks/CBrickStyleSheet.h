#pragma once
// What every brick of one look shares: names, editor button, collision and
// grid shapes, score and tutorial pages. Each brick type pairs its brick
// class with a sheet class derived from this one; bricks refer to their
// sheet by its index in the list "BrickStyleSheet" and never own it.
#include <cstdint>

#include "foundation/Polygon2D.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "objects/VirtualArrayOf.h"

class CFrame;
class CParticleType;
class CSequence;

class CBrickStyleSheet : public CObject
{
    DECLARE_CLASS(CBrickStyleSheet)
public:
    CBrickStyleSheet();
    ~CBrickStyleSheet() override;

    // The class of the bricks this sheet belongs to.
    virtual CClassInfo* GetBrickClass() = 0;
    // The style's main image; null for sheets without one.
    virtual CSequence* GetPrimarySequence() { return nullptr; }

    // The first frame of "Editor Button Sequence"; null when it names none.
    CFrame* GetEditorButtonFrame();

    // The sub-folder directly holding an item of the list ("a/b/c" gives
    // "b", "b/c" gives "b"); false for an item at the top of the folder.
    static bool GetThemeFolderName(const char* itemName, DString* out);

    LocalizedStringPair m_Name;
    LocalizedStringPair m_Description;
    uint32_t m_Theme = 0;
    uint32_t m_EditorButtonSequence = 0;
    Polygon2D m_CollisionPoly;
    Polygon2D m_GridPolygon;
    int32_t m_Score = 1;
    uint32_t m_HitTutorial = 0;
    uint32_t m_DestroyedTutorial = 0;
    // "Particles/Break Particle Types": may stand in for the break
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
};

BrickStyleSheetList& GetStyleSheetList();
