#pragma once
// Plain text where an object is wanted: text pasted into an object field
// arrives as one of these, and putting one on the clipboard puts its text.
#include "objects/CObject.h"

class CStringWrappedInAnObject : public CObject
{
    DECLARE_CLASS(CStringWrappedInAnObject)
public:
    CStringWrappedInAnObject() { ConstructOwnPropertyValues(); }
    ~CStringWrappedInAnObject() override { DestructOwnPropertyValues(); }

    // The string itself; the word is not used.
    void GetDescription(DString* out, const char* word) override;

    DString m_string;

private:
    static void RegisterProperties(CClassInfo& info);
};
