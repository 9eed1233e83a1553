#pragma once
// String values by key path and value name, in two stores:
// - the user store, "Registry.ini" in the user's configuration folder, which
//   is read and written;
// - the machine store, "Pellorin Umbervaults/Registry.ini" in the first
//   folder of $XDG_CONFIG_DIRS (else /etc/xdg) that has one, which is only
//   read: writing to it is refused.
// So a caller that tries the machine store and falls back to the user store
// always lands its value in the user store, and reading the user store first
// gives back what was written. Key paths and value names compare without
// regard to ASCII case. Any 8-bit text is stored and read back unchanged.
#include <string>

enum class RegistryStore
{
    User,
    Machine
};

// The file behind a store (the machine store's only when one exists).
bool Registry_GetStorePath(RegistryStore store, std::string& path);

// False when the store, key or value is missing; `value` is then untouched.
bool Registry_ReadString(RegistryStore store, const char* keyPath, const char* valueName, std::string& value);

// Creates the key as needed and saves the store through a temporary file.
// Always false for the machine store.
bool Registry_WriteString(RegistryStore store, const char* keyPath, const char* valueName, const char* value);
