#pragma once
// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.
#include <string>
#include <string_view>

#include "platform/ScopedEnvironment.h"

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; } // no trailing '/'
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Small file helpers for test set-up and checks.
    void WriteText(std::string_view name, std::string_view text) const;
    std::string ReadText(std::string_view name) const { return ReadFile(File(name)); }
    static std::string ReadFile(const std::string& path); // empty when missing
    bool Exists(std::string_view name) const;

private:
    std::string path_;
};

// Makes the folder TO (with its parents) and links each entry of FROM into
// it but EXCEPT and the game's picture cache ("Cache"): a program given TO
// as its data reads FROM's files, and what it writes there stays in TO.
void LinkEntries(const std::string& from, const std::string& to, std::string_view except = {});

// Waits until another process has made the file; false when it has not
// appeared after about half a minute (a bound for broken runs, not a timing).
bool WaitForFile(const std::string& path);

// Points HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR at folders
// inside a TempFolder for the life of the object, so nothing a test does
// reaches the real user's files; programs started meanwhile inherit them.
class ScopedUserFolders
{
public:
    ScopedUserFolders();
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

    const TempFolder& Root() const { return root_; }
    std::string Home() const { return root_.File("home"); }
    std::string ConfigHome() const { return root_.File("config"); }
    std::string MachineConfig() const { return root_.File("machine"); }
    std::string CacheHome() const { return root_.File("cache"); }
    std::string Runtime() const { return root_.File("runtime"); }
    // The product's folder in ConfigHome (and in MachineConfig), with '/'.
    std::string UserProductFolder() const;
    std::string MachineProductFolder() const;

private:
    TempFolder root_;
    ScopedEnvironment environment_;
};
