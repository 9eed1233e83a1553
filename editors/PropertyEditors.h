#pragma once
// Installs the editors' row factory and preview adder into the object
// model's seam (objects/PropertyEditorSeam.h). It runs once when the program loads; tests
// that remove the factory call it again.
void PropertyEditors_Install();
