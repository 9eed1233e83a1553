#pragma once
// Fills the debug switches' control hooks (objects/DebugSwitch.h) with the
// toolkit's check boxes.
void InstallDebugSwitchControlHooks();
