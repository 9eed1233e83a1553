/*
 * Finds a brick through its embedded reference and reports where its sprite is. The search is
 * repeated on every request, so no brick pointer is kept that could outlive its brick. Each
 * success refreshes the remembered point, which answers requests when the search fails.
 */
#include "game/bricks/CScriptPositionNamedObject.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/Playfield.h"
#include "objects/CEmbeddedObjectProperty.h"

IMPLEMENT_CLASS(CScriptPositionNamedObject, CScriptPosition, 1.0f, &CScriptPositionNamedObject::RegisterProperties);

void CScriptPositionNamedObject::RegisterProperties(CClassInfo& info)
{
    // The doubled m belongs to the older name; correcting it would register a different name.
    info.AddOldClassName("CScriptPositionNammedObject");
    info.AddProperty(new CEmbeddedObjectProperty("Position", Member(&CScriptPositionNamedObject::m_Reference),
                                                 CScriptReferenceToTarget::SGetClassInfo(),
                                                 CPropertyDescriptor::kEditorEditable));
}

CScriptPositionNamedObject::CScriptPositionNamedObject()
{
    ConstructOwnPropertyValues();
}

CScriptPositionNamedObject::~CScriptPositionNamedObject()
{
    DestructOwnPropertyValues();
}

void CScriptPositionNamedObject::GetPosition(Vector2D* out, CBrickBase*)
{
    CPlayfield* field = GetPlayfield();
    // A missing playfield, brick or sprite all lead to the same result: m_LastKnown stays as it
    // was and is returned.
    CBrickBase* found = field ? GetBrickOf(field->FindBrickByReference(&m_Reference)) : nullptr;
    if (found && found->m_Sprite)
        m_LastKnown = found->m_Sprite->m_Position;
    *out = m_LastKnown;
}

void CScriptPositionNamedObject::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    // The key is compared without regard to case, and other keys go on to the base class.
    if (name.CompareTextNoCase("Position Name") == 0)
        m_Reference.m_Name = value;
    else
        CScriptPosition::ReadCustomProperties(name, value, file);
}
