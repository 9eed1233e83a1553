#pragma once
// The root of every registered class. It holds only the object's store of
// dynamic values and does, for every class, what can be done through the
// class's property descriptors: making and destroying property values,
// copying, comparing, resetting, visiting, describing, and writing and
// reading the object as a delta on the message stream.
//
// A class constructor initialises its plain members and then calls
// ConstructOwnPropertyValues in its body; its destructor calls
// DestructOwnPropertyValues. Objects live in the small-block pool.
// Registering a class: objects/ClassRegistration.h.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "objects/ClassRegistration.h"

class CFile;
class CPropertyDescriptor;
class CPropertyWindow;
class CStringProperty;
class DynamicPropertyStore;
class MessageStream;
class ObjectFileStream;
class ObjectPointerSink;
class ObjectVisitor;
class OwnedObjectList;

class CObject : public PoolAllocated
{
public:
    CObject();
    virtual ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static CClassInfo* SGetClassInfo();
    virtual CClassInfo* GetClassInfo() const;

    // --- hooks of the subclasses ---------------------------------------------
    // Class-specific menus and buttons of the property window.
    virtual void AddCustomEditorControls(CPropertyWindow* window);
    // Every property's RecurseContained: passes on to contained objects.
    virtual void RecurseContained();
    // The visitor sees this object, then (through the properties) the
    // objects it contains.
    virtual void AcceptVisitor(ObjectVisitor* visitor);
    // File-open flags added to every text save (0x800: saved compressed).
    virtual uint32_t GetSaveFlags();
    // Called after the property lines of the text form.
    virtual void WriteCustomProperties(CFile* file);
    virtual bool IndentWhenSaved();
    // True when the text save tracks object ids.
    virtual bool UsesObjectReferences();
    // A text line that names no registered property. The default accepts a
    // dynamic property of the class named by the line (a value other than
    // empty or "0" creates it) and drops anything else.
    virtual void ReadCustomProperties(const DString& name, const DString& value, CFile* file);
    virtual void WriteCustomPropertiesNested(CFile* file);
    virtual void WriteCustomPropBin(CFile* file);
    virtual bool ReadCustomPropBin(CFile* file);
    // Per property, one bit "unchanged since previous" (always 0 without a
    // previous object or against one of another class), then the value
    // when changed.
    virtual void WriteDeltaToMessageStream(MessageStream& stream, const CObject* previous);
    virtual void ReadDeltaFromMessageStream(MessageStream& stream);
    // Before the defaults are set and a file is read into the object.
    virtual void BeforeLoad();
    // After the object was read successfully.
    virtual void OnLoaded(ObjectPointerSink* context);
    virtual void ResetToDefaults();
    // Copies the properties the two classes share (the nearest common class
    // decides) and resets the rest of this object's properties.
    virtual void CopyFrom(const CObject* source);
    virtual uint32_t GetMemorySize();
    // The display name (word stripped), a space, then the text of the first
    // two shown properties, each followed by a space.
    virtual void GetDescription(DString* out, const char* word);

    // --- through the descriptors ----------------------------------------------
    void ConstructOwnPropertyValues();
    void DestructOwnPropertyValues();
    // A default object of this object's class (null when the class has no
    // factory or memory is short).
    CObject* CreateSameClass(uint32_t a, uint32_t b) const;
    // A new object of this class with this object's values.
    CObject* Clone(uint32_t a, uint32_t b) const;
    bool IsKindOf(const CClassInfo* record) const;
    // Same class and every property's values equal. Objects of different
    // classes are never equal.
    bool IsEqual(const CObject* other) const;
    bool AreAllPropertiesDefault() const;
    void SetPropertyFromText(CPropertyDescriptor* descriptor, const DString& text, CFile* file);
    OwnedObjectList& GetDynamicPropertyList() const;

    // --- dynamic values (per-object values of the class's dynamic properties) ---
    // A new value in its default state; null when the object has one already.
    void* AddDynamicValue(CPropertyDescriptor* descriptor);
    // A new value only constructed (InitValue); null when present.
    void* AddDynamicValueNoDefault(CPropertyDescriptor* descriptor);
    // The existing value, else a new constructed one.
    void* GetOrCreateDynamicValue(CPropertyDescriptor* descriptor);
    void* FindDynamicValue(const CPropertyDescriptor* descriptor) const;
    bool HasDynamicValue(const CPropertyDescriptor* descriptor) const;
    // False when the object has no value for it.
    bool RemoveDynamicValue(const CPropertyDescriptor* descriptor);
    DynamicPropertyStore* GetDynamicPropertyStore() const { return m_dynamicProperties; }
    // "Comment": the dynamic text property every object may carry.
    static CStringProperty& GetCommentProperty();

    // --- object files: text form -------------------------------------------------
    // The class name and "{", the id lines when the stream tracks ids, one
    // "name=value" line per saved property, the custom lines, "}". Without
    // the header only the lines inside the braces.
    void WriteAscii(CFile* file, bool withHeader);
    // Reads the object's lines (after its class-name line unless
    // continuation). In continuation mode a line that belongs to the next
    // object or the enclosing one is given back and the read ends with true.
    bool ReadAscii(CFile* file, bool continuation);
    // Writes the text form; the file is rewritten only when its text
    // changed (with the compressed flag 0x800, its unpacked text, and only
    // when it is one compressed block). False when the path is not writable
    // or the save did not complete (the old file stays).
    bool SaveToFile(const char* path, uint32_t flags);
    // Every file SaveToFile wrote is told to an observer a tool or test may
    // put in (ObjectSave_SetObserver, objects/TestSeams.h).
    using SaveObserver = void (*)(const char* path, uint32_t flags);
    // Resets to defaults, then reads the file.
    bool LoadFromFile(const char* path, uint32_t flags);
    bool LoadFromStream(ObjectFileStream* stream);
    // A new object of the class the file names, or null. *out (may be null)
    // holds the object while it is read. With saveBack the file is saved
    // again in the current form when its text changed, unless the reader
    // dropped a line that the class does not know or the file is the game's
    // own data (SaveObjectUnlessGameData).
    static CObject* CreateFromFile(const char* path, uint32_t flags, bool saveBack, CObject** out, bool trackIds);
    // CreateFromFile (never saved back) of the bytes already read from path:
    // the same reading and reports, without opening the file again.
    static CObject* CreateFromFileBytes(const char* path, const uint8_t* data, uint32_t size, uint32_t flags,
                                        CObject** out, bool trackIds);
    // The tagged form "<Class>" ... "</Class>"; nothing reads it.
    void WriteAsciiNested(CFile* file);
    // The text form with ids in a new std::malloc block the caller frees.
    uint8_t* SaveToMemory(uint32_t* size);
    static CObject* CreateFromMemory(const uint8_t* data, uint32_t size);
    // The class of the object in the buffer; null when it does not read.
    static CClassInfo* PeekClassInMemory(const uint8_t* data, uint32_t size);

    // --- object files: binary form ---------------------------------------------------
    static constexpr float kBinaryFormatVersion = 27.0f;
    // Format version, ids when the stream tracks them, schema number, the
    // selected properties' values by position, the custom data.
    void WriteBinary(CFile* file);
    // False when the data is of another format version or schema, or a
    // property fails to read.
    bool ReadBinary(CFile* file);

private:
    static void RegisterProperties(CClassInfo& info);
    DynamicPropertyStore* GetOrCreateStore();

    static CClassInfo* s_classInfo;
    DynamicPropertyStore* m_dynamicProperties = nullptr;
};

// The hook the object readers call before each object they read (the game
// redraws its loading feedback there); null means none.
using ObjectReadHookFn = void (*)();
void ObjectRead_SetHooks(ObjectReadHookFn hook);
ObjectReadHookFn ObjectRead_GetHooks();
