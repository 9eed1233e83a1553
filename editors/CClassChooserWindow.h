#pragma once
// The Save-As dialog of a new list item: when more than one concrete class
// derives from the request's base class, a "Class:" row chooses the new
// item's class (the first one listed until another is chosen).
#include <memory>
#include <vector>

#include "editors/CSaveAsWindow.h"

class CClassInfo;
class CJComboBox;
class CNamedValueList;
class NewObjectRequest;

class CClassChooserWindow : public CSaveAsWindow
{
public:
    CClassChooserWindow(CJWindow* parent, NewObjectRequest* request);
    ~CClassChooserWindow() override;

    void OnChildNotify(CJWindow* child, int code) override;

    // Null when fewer than two classes are offered.
    CJComboBox* GetClassBox() const { return m_classBox; }
    // The offered classes, in the class registry's order.
    const std::vector<CClassInfo*>& GetClasses() const { return m_classes; }

private:
    // Each entry's value is its index here.
    std::vector<CClassInfo*> m_classes;
    std::unique_ptr<CNamedValueList> m_classList;
    CJStaticText* m_classLabel = nullptr;
    CJComboBox* m_classBox = nullptr;
};
