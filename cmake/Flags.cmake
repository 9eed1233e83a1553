# Same pictures and physics on every machine: no contraction, no fast-math,
# no -march=native.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-strict-aliasing)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-fast-math)
endif()

# Optimised a little, with line tables only: the tests run several times
# faster than unoptimised and a report still names file and line.
if(PELLORIN_SANITIZE)
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The audio output mixes on SDL's callback thread under a mutex: a
# ThreadSanitizer tree (the sound and platform tests) checks that sharing.
if(PELLORIN_TSAN)
  if(PELLORIN_SANITIZE)
    message(FATAL_ERROR "PELLORIN_TSAN and PELLORIN_SANITIZE cannot be combined")
  endif()
  add_compile_options(-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(PELLORIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLORIN_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Every UBSan report halts the input, so that libFuzzer saves it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
