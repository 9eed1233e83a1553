#pragma once
// The message types of the object-model core. Each type registers its name
// on first use; TypeId gives the id to compare with CMessage::GetTypeId.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CMessage.h"

class VirtualArrayBase;

// The brightness setting changed (sent to the game object).
class CChangedGammaMessage : public CMessage
{
public:
    explicit CChangedGammaMessage(float brightness) : CMessage(TypeId()), brightness(brightness) {}
    static uint32_t TypeId();
    float brightness;
};

class CChangedAntiAliasingMessage : public CMessage
{
public:
    CChangedAntiAliasingMessage() : CMessage(TypeId()) {}
    static uint32_t TypeId();
};

// One typed character, broadcast by the screen window.
class CCharacterTypedMessage : public CMessage
{
public:
    explicit CCharacterTypedMessage(uint32_t character) : CMessage(TypeId()), character(character) {}
    static uint32_t TypeId();
    uint32_t character;
};

class CDoIdleProcessingMessage : public CMessage
{
public:
    CDoIdleProcessingMessage() : CMessage(TypeId()) {}
    static uint32_t TypeId();
};

// A control's click sound; the message owns the name.
class CPlaySoundMessage : public CMessage
{
public:
    explicit CPlaySoundMessage(const DString& soundName) : CMessage(TypeId()), soundName(soundName) {}
    static uint32_t TypeId();
    DString soundName;
};

// An item was created in a named list from an editor's request.
class CItemAddedToVirtualArrayMessage : public CMessage
{
public:
    CItemAddedToVirtualArrayMessage(VirtualArrayBase* list, uint32_t index)
        : CMessage(TypeId()), list(list), index(index)
    {}
    static uint32_t TypeId();
    VirtualArrayBase* list;
    uint32_t index;
};

// Broadcasts a CItemAddedToVirtualArrayMessage; true when a listener handled it.
bool BroadcastItemAddedToVirtualArray(VirtualArrayBase* list, uint32_t index);
