#pragma once
// Installs the editors' row factory and preview adder into the object
// model's hooks (objects/PropertyEditorHooks.h): at start-up
// (InstallEngineHooks), and again in tests that removed the factory.
void InstallPropertyEditorHooks();
