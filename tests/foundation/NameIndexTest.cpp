#include "foundation/NameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Looks names up in an array the test changes as an owner would: appends
// told to the index, a growth, a reset, and a change it was not told of.
TEST(NameIndexTest, FindsByNameWithoutCaseAndFollowsTheArray)
{
    std::vector<std::string> names = {"Alpha", "beta", "ALPHA", "Gamma"};
    NameIndex index;
    int named = 0;
    const auto nameOf = [&](uint32_t i) {
        ++named;
        return names[i].c_str();
    };
    const auto find = [&](const char* name) { return index.Find(name, names.data(), uint32_t(names.size()), nameOf); };
    EXPECT_EQ(find("alpha"), 0u) << "the first of equal names";
    EXPECT_EQ(find("BETA"), 1u);
    EXPECT_EQ(find("delta"), 4u);
    EXPECT_EQ(find(""), 4u);

    names.reserve(64);
    named = 0;
    EXPECT_EQ(find("gamma"), 3u);
    names.push_back("Delta");
    index.Added("Delta", names.data(), 4);
    EXPECT_EQ(find("DELTA"), 4u);
    EXPECT_LE(named, 4 + 5 + 2) << "one build after the growth, then a check per hit";

    // Many look-ups cost one name each once the index is built.
    for (int i = 0; i < 1000; ++i)
        names.push_back("Set " + std::to_string(i));
    named = 0;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(find(("set " + std::to_string(i)).c_str()), uint32_t(5 + i));
    EXPECT_LE(named, 1005 + 1000);

    // An entry changed in place behind the index's back is not found under
    // its old name, and is under its new one.
    names[1] = "Epsilon";
    EXPECT_EQ(find("beta"), uint32_t(names.size()));
    EXPECT_EQ(find("epsilon"), 1u);

    names.clear();
    EXPECT_EQ(find("alpha"), 0u);
}

} // namespace
