#pragma once
// A list of points a designer attaches to a sequence (the dynamic property
// "Sequence of Coordinates"), for game code that places things along an
// animation. It travels with the sequence's object file.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/CPointProperty.h"

class CObjectProperty;

class CSequenceOfCoordinates : public CObject
{
    DECLARE_CLASS(CSequenceOfCoordinates)
public:
    CSequenceOfCoordinates();
    ~CSequenceOfCoordinates() override;

    uint32_t GetCount() const { return m_count; }
    const IntPoint* GetPoints() const { return m_points; }

    // Grows the list to count points, the new ones (0, 0), the storage by
    // the engine's factor 1.2; false (list unchanged) when memory runs out.
    bool GrowTo(uint32_t count);
    // Nothing for an index past the count.
    void SetPoint(uint32_t index, const IntPoint& point);

    // Null when the designer has not added the property to the object;
    // otherwise its list, made empty on first request.
    static CSequenceOfCoordinates* GetForObject(CObject* object);
    // Whether the object's class carries the property at all.
    static bool ClassCarriesProperty(const CObject* object);
    // As GetForObject, but an object whose class carries the property gets
    // an empty list attached when it has none; null only when it does not.
    static CSequenceOfCoordinates* GetOrAttach(CObject* object);
    // The dynamic property of sequences that holds the list.
    static CObjectProperty& Property();

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    IntPoint* m_points = nullptr;
};
