/*
 * Holds a row factory separate from the one in PropertyEditorHooks, so installing either leaves
 * the other unchanged; without a factory, window or descriptor, creation returns false.
 */
#include "objects/PropertyEditorSeam.h"

namespace {
PropertyEditorFactory g_factory = nullptr;
}

PropertyEditorFactory PropertyEditorSeam_Install(PropertyEditorFactory factory)
{
    const PropertyEditorFactory old = g_factory;
    g_factory = factory;
    return old;
}

bool PropertyEditorSeam_Create(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                               CPropertyDescriptor* owner, const char* label)
{
    return g_factory && window && descriptor && g_factory(descriptor, window, base, owner, label);
}
