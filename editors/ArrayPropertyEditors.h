#pragma once
// The rows of the two array types: a count row (the number of elements,
// "Delete" and "Insert Before" for the element whose row had the focus
// last) before the element rows, and an add row after them. Every resize
// rebuilds the window.
#include <memory>

#include "editors/CPropertyEditor.h"

class CJButton;
class CJStaticText;

// How the rows reach either array type.
class ObjectVisitor;

class ArrayRowAccess
{
public:
    virtual ~ArrayRowAccess() = default;
    virtual uint32_t GetCount(const void* base) const = 0;
    virtual void* GetElement(void* base, uint32_t index) const = 0;
    // Resizes to n, inserting or removing at position (-1: the end).
    virtual void Resize(void* base, uint32_t n, uint32_t position) const = 0;
    // The descriptor whose row takes the focus before any has had it.
    virtual CPropertyDescriptor* GetFirstFocusDescriptor() const = 0;
    // The name in the add button's "<new %s slot>".
    virtual const char* GetSlotName() const = 0;
    // Every object the element at index holds, and what they hold.
    virtual void VisitElement(void* base, uint32_t index, ObjectVisitor* visitor) const = 0;
};

// The count and add rows stand for the whole array: the window's Delete,
// Cut and Paste there would set its length from text (an empty text
// empties it, bricks and all), so they leave the array alone; its length
// changes through the rows' own buttons.
class CArrayWholeRowEditor : public CPropertyEditor
{
public:
    using CPropertyEditor::CPropertyEditor;
    bool Cut(bool) override { return false; }
    bool Paste(bool) override { return false; }
    bool Clear(bool) override { return false; }
};

class CArrayCountEditor : public CArrayWholeRowEditor
{
public:
    static constexpr uint32_t kNoSelection = 0xFFFFFFFFu;

    CArrayCountEditor(CPropertyDescriptor* descriptor, std::shared_ptr<const ArrayRowAccess> access,
                      CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    // Shows the row of the focus descriptor for the selected element, or the
    // array's add row, in the rebuilt window.
    void ShowRowAfterRebuild();

    uint32_t GetSelection() const { return m_selection; }
    CPropertyDescriptor* GetFocusDescriptor() const { return m_focusDescriptor; }
    CJStaticText* GetCountLabel() const { return m_count; }
    CJButton* GetDeleteButton() const { return m_delete; }
    CJButton* GetInsertButton() const { return m_insert; }
    const ArrayRowAccess& GetAccess() const { return *m_access; }

private:
    // Deleting the selected slot would take the edited round: a box says so.
    bool RefusesTakingEditedRound();
    std::shared_ptr<const ArrayRowAccess> m_access;
    CPropertyDescriptor* m_focusDescriptor;
    CJStaticText* m_count = nullptr;
    CJButton* m_delete = nullptr;
    CJButton* m_insert = nullptr;
    bool m_enabled = true;
    uint32_t m_selection = kNoSelection;
};

class CArrayNewSlotEditor : public CArrayWholeRowEditor
{
public:
    CArrayNewSlotEditor(CPropertyDescriptor* descriptor, std::shared_ptr<const ArrayRowAccess> access,
                        CArrayCountEditor* countRow, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override {}

    CJButton* GetAddButton() const { return m_add; }

private:
    std::shared_ptr<const ArrayRowAccess> m_access;
    CArrayCountEditor* m_countRow;
    CJButton* m_add = nullptr;
};

// The count row, the element rows and the add row of an array descriptor;
// false when the descriptor is no array.
bool ArrayPropertyEditors_Create(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                                 CPropertyDescriptor* owner, const char* label);
