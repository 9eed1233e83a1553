/*
 * Adds a class choice to the Save-As dialog of a new item. The constructor gathers the concrete
 * classes of the request's base class and writes one into request->chosenClass at once; a combo
 * box is built only where there is a real choice, and its notices overwrite that value. The combo
 * box works on indices into m_classes.
 */
#include "editors/CClassChooserWindow.h"

#include <algorithm>

#include "objects/CClassInfo.h"
#include "objects/CNamedValueList.h"
#include "objects/ClassRegistry.h"
#include "objects/EditorHooks.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"

CClassChooserWindow::CClassChooserWindow(CJWindow* parent, NewObjectRequest* request)
    : CSaveAsWindow(parent, request), m_classList(std::make_unique<CNamedValueList>())
{
    CClassInfo* base = request ? request->baseClass : nullptr;
    if (!base)
        return;
    ClassRegistry& registry = ClassRegistry_Get();
    for (uint32_t i = 0; i < registry.GetCount(); ++i)
    {
        CClassInfo* info = registry.GetClassAt(i);
        if (!info || info->IsAbstract() || !info->IsKindOf(base))
            continue;
        // The value is the index the class gets on the next line, so the two lists must grow
        // together.
        m_classList->Add(info->GetShortName(), uint32_t(m_classes.size()));
        m_classes.push_back(info);
    }
    if (m_classes.empty())
        return;
    const auto preferred = std::find(m_classes.begin(), m_classes.end(), request->preferredClass);
    // A preferred class that is null or not offered falls back to index 0.
    const uint32_t first = preferred == m_classes.end() ? 0 : uint32_t(preferred - m_classes.begin());
    request->chosenClass = m_classes[first];
    if (m_classes.size() < 2)
        return;
    m_classLabel = AddLabelRow("Class:");
    m_classBox = new CJComboBox(this, m_classList.get(), nullptr, 75);
    AddChild(m_classBox, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_classBox->SelectItem(first, true);
}

CClassChooserWindow::~CClassChooserWindow()
{
    // The combo box reads the list while it goes.
    if (m_classBox)
    {
        m_classBox->Destroy();
        m_classBox = nullptr;
    }
}

void CClassChooserWindow::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChanged && child && child == m_classBox)
    {
        const uint32_t index = m_classBox->GetSelectedItemId();
        // An id outside the list leaves the earlier choice standing.
        if (GetRequest() && index < m_classes.size())
            GetRequest()->chosenClass = m_classes[index];
        return;
    }
    CSaveAsWindow::OnChildNotify(child, code);
}
