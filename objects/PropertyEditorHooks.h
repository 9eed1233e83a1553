#pragma once
// How a descriptor reaches the editor rows of the property window, which
// live above the object model: the editors' factory is installed at
// start-up (InstallPropertyEditorHooks, called by InstallEngineHooks), tests
// install theirs. Nothing installed: descriptors make no rows.
class CObject;
class CPropertyDescriptor;
class CPropertyWindow;

// Makes the row of the descriptor for the value at base; owner names the
// tab page, a null label means no name label. False when the type has no row.
using PropertyEditorFactory = bool (*)(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                                       CPropertyDescriptor* owner, const char* label);

// Null removes the factory; returns the one replaced.
PropertyEditorFactory PropertyEditor_SetHooks(PropertyEditorFactory factory);
bool PropertyEditorHooks_Create(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                                CPropertyDescriptor* owner, const char* label);

// How frames, sequences and fonts put their previews into a property window
// (their AddCustomEditorControls): the editors install the adder with the
// row factory. Nothing installed: no preview.
using PropertyPreviewAdder = void (*)(CPropertyWindow* window, CObject* object);
PropertyPreviewAdder PropertyPreview_SetHooks(PropertyPreviewAdder adder);
void PropertyWindow_AddPreview(CPropertyWindow* window, CObject* object);
