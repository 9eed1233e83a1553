#pragma once
// Visits a tree of objects: each object is handed to Visit before the
// objects it contains (CObject::AcceptVisitor).

#include <cstdint>

class CObject;
class CListItemPropertyBase;

class ObjectVisitor
{
public:
    virtual ~ObjectVisitor() = default;
    virtual void Visit(CObject* object) = 0;
    // The index of a list item that a visited object refers to.
    virtual void VisitItem(uint32_t index) { (void)index; }
    // The same reference with the property that holds it, which knows the
    // list; visitors that need only the index keep VisitItem.
    virtual void VisitItemReference(uint32_t index, CListItemPropertyBase* property)
    {
        (void)property;
        VisitItem(index);
    }
};
