#pragma once
// Visits a tree of objects: each object is handed to Visit before the
// objects it contains (CObject::AcceptVisitor).

class CObject;

class ObjectVisitor
{
public:
    virtual ~ObjectVisitor() = default;
    virtual void Visit(CObject* object) = 0;
};
