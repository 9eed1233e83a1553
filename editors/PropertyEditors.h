#pragma once
// Installs the editors' row factory into the object model's seam
// (objects/PropertyEditorSeam.h); the editors call it at start-up.
void PropertyEditors_Install();
