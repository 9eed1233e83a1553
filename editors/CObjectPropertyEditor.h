#pragma once
// The row of a contained object: the choice of its class among the
// concrete classes derived from the property's base class or, when the
// object is shown here rather than as rows of its own, a button opening
// it, "Delete" and the conversions that apply to it.
#include <memory>
#include <vector>

#include "editors/CPropertyEditor.h"
#include "objects/ObjectWatchers.h"

class CJButton;
class CJComboBox;
class CClassInfo;
class CNamedValueList;
class CObject;
class CObjectProperty;
class FolderTreeListSource;
class ObjectConverter;
class VirtualArrayFolderTree;

class CObjectPropertyEditor : public CPropertyEditor
{
public:
    CObjectPropertyEditor(CObjectProperty* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    ~CObjectPropertyEditor() override;

    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    bool Cut(bool query) override;
    bool Copy(bool query) override;
    bool Paste(bool query) override;
    bool Clear(bool query) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    const CObject* GetShownObject() const override { return m_shown.object; }

    CJComboBox* GetClassBox() const { return m_classBox; }
    CJButton* GetEditButton() const { return m_edit; }
    CJButton* GetDeleteButton() const { return m_delete; }
    CJComboBox* GetConversionBox() const { return m_conversionBox; }
    CNamedValueList* GetDisplayList() const { return m_display.get(); }
    int32_t GetSelection() const { return m_selection; }

private:
    // An edit would free the edited round: a box says so (LevelEditor_RefusesTakingEditedRound).
    bool RefusesLosingObject() const;
    CObject* GetObject() const;
    void BuildClassLists();
    // The display index of the object's class, -1 without an object.
    int32_t FindSelection() const;
    void RebuildControls(bool focus);
    // Stores the new object (null clears) and shows it.
    void Replace(CObject* object);

    // The object the controls show, null once it goes (its address may
    // then be another object's).
    class ShownObject final : public ObjectWatcher
    {
    public:
        void ObjectGoing(CObject* going) override
        {
            if (going == object)
                object = nullptr;
        }
        const CObject* object = nullptr;
    };

    CObjectProperty* m_property;
    ShownObject m_shown;
    std::unique_ptr<CNamedValueList> m_classNames;
    std::unique_ptr<CNamedValueList> m_display;
    std::unique_ptr<VirtualArrayFolderTree> m_tree;
    std::unique_ptr<FolderTreeListSource> m_treeSource;
    std::unique_ptr<CNamedValueList> m_conversions;
    std::vector<ObjectConverter*> m_converters;
    bool m_enabled = true;
    CClassInfo* m_baseClass;
    CJComboBox* m_classBox = nullptr;
    CJButton* m_edit = nullptr;
    CJButton* m_delete = nullptr;
    CJComboBox* m_conversionBox = nullptr;
    int32_t m_selection = -1;
    bool m_allowNone;
    bool m_editorOption2;
    bool m_categoryPaths;
};
