#pragma once
// The extra controls a class adds to its property window (the image,
// sequence and font previews): they go on the page of their group, below
// the rows already there, and hear the page's notifications before the rows.
#include "foundation/DString.h"

class CJWindow;
class CObject;

class CPropertyCustomControl
{
public:
    // An empty group means the window's first page, "General".
    explicit CPropertyCustomControl(const char* group) : m_group(group ? group : "") {}
    virtual ~CPropertyCustomControl() = default;
    CPropertyCustomControl(const CPropertyCustomControl&) = delete;
    CPropertyCustomControl& operator=(const CPropertyCustomControl&) = delete;

    const DString& GetGroup() const { return m_group; }

    // Adds the controls to page below lastControl (null: at the page's top).
    // They are the page's children; the window deletes them with the page.
    virtual void Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject* owner) = 0;
    // True when the notification of sender was this control's.
    virtual bool OnNotify(CJWindow* sender, int code) = 0;

private:
    DString m_group;
};
