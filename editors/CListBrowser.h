#pragma once
// The level editor's "List Browser": the items of one registered list as a
// tree of folders and items. "Edit" (Enter, a double click) opens an item
// in the property window; "New" makes an item through the list's Save-As
// dialog, in the folder of the selected row.
#include <cstdint>

#include "editors/RegistryListDialog.h"

class NewObjectRequest;

class CListBrowser : public CRegistryListDialog
{
public:
    // The caller adds the dialog to its parent.
    explicit CListBrowser(CJWindow* parent);
    // Deletes the new-object request, which closes a Save-As still open.
    ~CListBrowser() override;

    void OnChildNotify(CJWindow* child, int code) override;
    void SetRect(const FrameRect& rect) override;

    // "New": the request's Save-As opens modally over the browser.
    void CreateNewItem();

    CJButton* GetNewButton() const { return m_new; }
    NewObjectRequest* GetRequest() const { return m_request; }

protected:
    void OnFilled() override;

private:
    // The Save-As saved: the list adds the item, which is then shown selected.
    void CompleteNewItem();

    CJButton* m_new = nullptr;
    NewObjectRequest* m_request = nullptr;
    int32_t m_spaceUnderList = 0;
    int32_t m_spaceUnderButtons = 0;
    bool m_built = false;
};

// Opens a list browser in front in the property windows' host; null without one.
CListBrowser* OpenListBrowser();
