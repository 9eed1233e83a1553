/*
 * Checks rows of window classes against the list of classes that answer for their still state.
 * Each row's window is hashed, changed and hashed again, then the list is walked the other way to
 * find classes of the folder without a row. FindWindowOfStillStateClass uses the same lookup by
 * name, so a row can take its window from a tree.
 */
#include "tests/support/StillStateRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

#include "foundation/StillHash.h"
#include "ui/CJWindow.h"
#include "ui/TestSeams.h"

namespace
{
const StillStateClassEntry* Listed(std::string_view className)
{
    for (const StillStateClassEntry& entry : JWindow_GetStillStateClasses())
        if (className == entry.name)
            return &entry;
    return nullptr;
}

// Whether the header that listed the class lies in the engine's folder
// itself (a test's own classes aside).
bool ListedIn(const StillStateClassEntry& entry, std::string_view folder)
{
    std::string_view file = entry.file;
    if (file.starts_with("tests/") || file.find("/tests/") != std::string_view::npos)
        return false;
    file = file.substr(0, file.rfind('/'));
    // With the file name cut off, "src/ui/CJButton.h" becomes "src/ui", which ends with "ui".
    if (!file.ends_with(folder))
        return false;
    // The folder must match whole path parts: "src/gui" also ends with "ui" but has 'g' before it.
    // The size test comes first, as there is no character before a full match.
    return file.size() == folder.size() || file[file.size() - folder.size() - 1] == '/';
}

std::optional<uint64_t> Mix(CJWindow& window)
{
    uint64_t hash = kStillHashStart;
    if (!window.MixStillState(hash))
        return std::nullopt;
    return hash;
}
} // namespace

void ExpectEachClassMovesItsStillState(const std::vector<StillStateRow>& rows, std::string_view folder)
{
    for (const StillStateRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.className) + ": " + row.change);
        const StillStateClassEntry* entry = Listed(row.className);
        // A failed ASSERT returns from the function, so the later rows and the folder check are
        // then not run.
        ASSERT_NE(entry, nullptr) << "the class says JWINDOW_STILL_STATE";
        CJWindow* window = row.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(typeid(*window) == *entry->type) << typeid(*window).name();
        const std::optional<uint64_t> before = Mix(*window);
        ASSERT_TRUE(before.has_value()) << "an unchanged window of the class stands still";
        row.act(*window);
        // An empty optional differs from a held hash, so a window that is no longer still passes
        // too.
        EXPECT_NE(Mix(*window), before) << "what it draws changed: its hash moves";
    }
    for (const StillStateClassEntry& entry : JWindow_GetStillStateClasses())
    {
        if (!ListedIn(entry, folder))
            continue;
        bool found = false;
        for (const StillStateRow& row : rows)
            found = found || std::string_view(row.className) == entry.name;
        EXPECT_TRUE(found) << entry.name << " answers for its still state: show in a row what moves its hash";
    }
}

CJWindow* FindWindowOfStillStateClass(CJWindow* root, std::string_view className)
{
    const StillStateClassEntry* entry = Listed(className);
    // A hidden window ends the search for its whole subtree.
    if (!entry || !root || !root->IsVisible())
        return nullptr;
    if (typeid(*root) == *entry->type)
        return root;
    for (CJWindow* child = root->GetFirstChild(); child; child = child->GetNextSibling())
        if (CJWindow* found = FindWindowOfStillStateClass(child, className))
            return found;
    return nullptr;
}
