# One object library per engine folder, sources gathered from the folder
# tree. Headers are included by path from the source root
# ("foundation/DString.h").
set(PELLORIN_OBJECT_LIBS "")

# Each folder's sources compile in batches by default (what the test command
# and CI build): most of an engine source's compile time is its headers,
# parsed once a batch. -DPELLORIN_UNITY=OFF compiles every source alone, so a
# missing include shows in a developer's tree.
option(PELLORIN_UNITY "Compile each engine folder's sources in batches" ON)
set(PELLORIN_UNITY_BATCH 8 CACHE STRING "Engine sources per batch when PELLORIN_UNITY is on")

# Sources compiled alone in a batched build: their file-local names clash
# with another source's of the same folder, they include X11, whose macros
# and types must not meet the rest of the folder, or a class of theirs holds
# a file-local type (GCC warns of that outside the file it was compiled as).
# With the list each folder builds as one batch, so sources moving between
# batches as others are added never clash; a new source that clashes goes
# here (or renames its helper).
set(PELLORIN_UNITY_ALONE
  blit/CBlendAmplifyLightBlitType.cpp blit/CNormalScaleBlitType.cpp blit/RleRenderers.cpp
  blit/RowCopy.cpp blit/RunSpanTables.cpp blit/Screen555BlitTypes.cpp blit/ScreenBlitTypes.cpp
  blit/ScreenBrightnessBlitTypes.cpp blit/SmallSpriteBlit.cpp blit/Span24.cpp blit/SubPixelLine.cpp
  foundation/CZipArchive.cpp foundation/Polygon2D.cpp
  game/bricks/CBrickLayerArm.cpp game/bricks/CBrickLayerVarnokPloter.cpp game/bricks/CBrickMagnetic.cpp
  game/bricks/CBrickPlugIn.cpp game/bricks/CBrickPlugInMoveBetweenPoints.cpp game/bricks/CBrickRail.cpp
  game/bricks/CBrickStyleSheet.cpp game/bricks/CBrickTeleporter.cpp game/bricks/CBrickTrappedBall.cpp
  game/bricks/MovePlugInGeometry.cpp
  game/frontend/InGameMenu.cpp game/frontend/NewGameDialogs.cpp game/frontend/PlayerDialogs.cpp
  game/frontend/RoundSetDialogs.cpp game/frontend/StatisticsWindow.cpp game/frontend/VideoConfig.cpp
  game/play/CSprite.cpp game/play/CUILayout.cpp game/play/PlayTexts.cpp
  game/play/PlayfieldRounds.cpp game/play/PlayfieldSparks.cpp game/stats/CStats.cpp
  images/CFontText.cpp images/CFontWrap.cpp images/CFrame.cpp images/CStandAloneFrame.cpp
  images/FrameFile.cpp images/RleConverter.cpp images/SequenceFiles.cpp
  platform/AudioDevice.cpp platform/MessageBox.cpp platform/SystemClipboard.cpp platform/X11Window.cpp
  ui/CJListBox.cpp ui/CSkinBorder.cpp ui/WindowSystemHooksFill.cpp)
list(TRANSFORM PELLORIN_UNITY_ALONE PREPEND "${CMAKE_SOURCE_DIR}/")
set_source_files_properties(${PELLORIN_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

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
  # The shared library exports StartGame alone (marked in its header); every
  # other engine name stays inside it. The static archive links the same
  # objects into tests, tools and benchmarks, where hidden names still link.
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # A section per function and datum, so the shared library's link drops
  # what no product path reaches (the test seams among it).
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  if(PELLORIN_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELLORIN_UNITY_BATCH})
  endif()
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
  # Beside the program (host/), which looks for it there alone.
  set_target_properties(pellorin PROPERTIES OUTPUT_NAME pellorin LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/host")
  # The standard library's templates keep default visibility in hidden code,
  # and the archives linked in (AGG) were built without it: the version
  # script keeps them all local, so StartGame is the one name the host sees.
  set(exports "${CMAKE_SOURCE_DIR}/cmake/EngineExports.map")
  target_link_options(pellorin PRIVATE "LINKER:--version-script=${exports}" "LINKER:--gc-sections")
  set_property(TARGET pellorin APPEND PROPERTY LINK_DEPENDS "${exports}")

  # Keeps every section: tests, tools and benchmarks reach the seams.
  add_library(pellorin_static STATIC ${objs})
  target_include_directories(pellorin_static PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(pellorin_static PUBLIC pellorin_deps)

  # Tests, benchmarks and tools take the whole archive so registrations
  # from every object file are present.
  add_library(pellorin_engine INTERFACE)
  target_link_libraries(pellorin_engine INTERFACE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,pellorin_static>")
endfunction()
