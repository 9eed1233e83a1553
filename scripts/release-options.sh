# The release tree's CMake options, sourced by play.sh and test.sh so both
# configure build/release alike and each reuses what the other built. The
# sources compile in batches (engine and tests); line tables only, so a
# report still names file and line. The GoogleTest programs are the
# sanitizer tree's, not this tree's.
RELEASE_OPTIONS=(
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_UNITY=ON -DPELLORIN_TEST_UNITY=ON -DPELLORIN_UNIT_TESTS=OFF
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
)
