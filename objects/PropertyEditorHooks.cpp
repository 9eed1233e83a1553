/*
 * Holds two process-wide function pointers, one that makes rows and one that adds previews, and
 * forwards calls to them once they are installed.
 */
#include "objects/PropertyEditorHooks.h"

namespace
{
PropertyEditorFactory g_factory = nullptr;
PropertyPreviewAdder g_previewAdder = nullptr;
} // namespace

PropertyEditorFactory PropertyEditor_SetHooks(PropertyEditorFactory factory)
{
    const PropertyEditorFactory old = g_factory;
    g_factory = factory;
    return old;
}

bool PropertyEditorHooks_Create(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                                CPropertyDescriptor* owner, const char* label)
{
    // base, owner and label are passed on unchecked, so the factory must handle null there. A
    // missing factory gives false, just like a type without a row.
    return g_factory && window && descriptor && g_factory(descriptor, window, base, owner, label);
}

PropertyPreviewAdder PropertyPreview_SetHooks(PropertyPreviewAdder adder)
{
    const PropertyPreviewAdder old = g_previewAdder;
    g_previewAdder = adder;
    return old;
}

void PropertyWindow_AddPreview(CPropertyWindow* window, CObject* object)
{
    if (g_previewAdder && window && object)
        g_previewAdder(window, object);
}
