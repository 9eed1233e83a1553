#pragma once
// Receives an object for a pointer that may only hold objects of a required
// class (or a subclass of it).

class CClassInfo;
class CObject;

class ObjectPointerSink
{
public:
    ObjectPointerSink(CObject** target, CClassInfo* requiredClass) : m_target(target), m_requiredClass(requiredClass) {}
    virtual ~ObjectPointerSink() = default;

    // Stores the object when its class is the required one or derives from
    // it, else null (a null object stores null).
    virtual void SetObject(CObject* object);
    virtual CObject* GetObject();
    virtual CClassInfo* GetRequiredClass();

private:
    CObject** m_target;
    CClassInfo* m_requiredClass;
};

// The context the loaders hand to OnLoaded when a file carries no object
// ids: its required class is one that no object ever is, so it accepts none.
class LoadingObjectPointerSink : public ObjectPointerSink
{
public:
    LoadingObjectPointerSink();

private:
    CObject* m_object = nullptr;
};
