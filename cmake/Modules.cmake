# One object library per engine folder, sources gathered from the folder
# tree. Headers are included by path from the source root
# ("foundation/DString.h").
set(PELLORIN_OBJECT_LIBS "")

function(pellorin_module_target out mod)
  string(REPLACE "/" "_" name "${mod}")
  set(${out} "eng_${name}" PARENT_SCOPE)
endfunction()

function(pellorin_add_module mod)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${mod}/*.cpp" "${CMAKE_SOURCE_DIR}/${mod}/*.c")
  if(NOT srcs)
    return()
  endif()
  pellorin_module_target(target "${mod}")
  add_library(${target} OBJECT ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC pellorin_deps)
  target_compile_definitions(${target} PRIVATE PELLORIN_BUILDING_ENGINE=1)
  set(PELLORIN_OBJECT_LIBS ${PELLORIN_OBJECT_LIBS} ${target} PARENT_SCOPE)
endfunction()

function(pellorin_add_engine)
  set(objs "")
  foreach(t IN LISTS PELLORIN_OBJECT_LIBS)
    list(APPEND objs $<TARGET_OBJECTS:${t}>)
  endforeach()
  add_library(pellorin SHARED ${objs})
  target_include_directories(pellorin PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(pellorin PUBLIC pellorin_deps)
  set_target_properties(pellorin PROPERTIES OUTPUT_NAME pellorin)

  add_library(pellorin_static STATIC ${objs})
  target_include_directories(pellorin_static PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(pellorin_static PUBLIC pellorin_deps)

  # Tests, benchmarks and tools take the whole archive so registrations
  # from every object file are present.
  add_library(pellorin_engine INTERFACE)
  target_link_libraries(pellorin_engine INTERFACE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,pellorin_static>")
endfunction()
