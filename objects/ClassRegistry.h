#pragma once
// The process-wide registry of class records, by class name. Files name the
// class of each object they hold; readers create objects through here.
#include <cstdint>

#include "foundation/PoolArray.h"
#include "objects/VirtualArray.h"

class CClassInfo;
class CObject;

class ClassRegistry : public VirtualArray
{
public:
    ClassRegistry() = default;
    // Deletes every registered record.
    ~ClassRegistry() override;

    const char* GetItemName(uint32_t index) override; // class name, null past the end
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override { return m_records.GetCount(); }
    CClassInfo* GetItemClassAt(uint32_t index) override { return GetClassAt(index); }
    // Takes the record out of the registry; the record lives on as its
    // class's record (its parent still lists it among its children).
    void RemoveAt(uint32_t index) override;

    // False when a record of that exact name (case-insensitive) with an
    // equal or newer schema number is registered already; a newer record
    // replaces an older one. Clears the sorted flag.
    bool Add(CClassInfo* record, uint32_t reserved = 0);
    // By name (binary search once sorted, else the last match), then by old
    // name (the last class that has it), then, for a name not beginning with
    // "C", once more as "C" + name ("BrickBase" finds "CBrickBase").
    // *index is -1 when nothing is found.
    CClassInfo* FindByName(const char* name, uint32_t* index = nullptr);
    // A new object of the named class (null when the factory gives null).
    // A name that no class bears, or an abstract class, is a fatal data
    // error naming the object file being read.
    CObject* CreateObjectByName(const char* name, uint32_t a, uint32_t b);
    CClassInfo* GetClassAt(uint32_t index) const; // null past the end
    uint32_t IndexOf(const CClassInfo* record) const;
    // By class name, case-insensitive; then searches bisect.
    void Sort();

private:
    // Fatal unless data errors fail reads.
    static void ReportBadClassName(const char* name, bool isAbstract);

    PoolArray<CClassInfo*> m_records;
};

// The process registry, made on first use and destroyed at exit.
ClassRegistry& ClassRegistry_Get();

// A static object per registered class: builds the class's record through
// its accessor and registers it. Safe in any order of static initialisers.
class ClassRegistrar
{
public:
    explicit ClassRegistrar(CClassInfo* (*accessor)());
};
