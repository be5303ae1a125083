# What keeps a clean build quick, besides the precompiled headers
# (cmake/PrecompiledHeaders.cmake). Every CI run builds the program twice,
# once as shipped and once under the sanitizers, on a two-core machine.

# The test programs' own code is compiled without optimisation: it is the
# larger part of what the build compiles, and optimising it took half of its
# compile time for code that runs for milliseconds. The libraries the tests
# drive keep the build's optimisation. hp_test_code(target) applies it.
set(hp_test_compile_options -O0)
function(hp_test_code target)
  target_compile_options(${target} PRIVATE ${hp_test_compile_options})
endfunction()

# lld where the compiler can use it: the many test programs link in a
# fraction of the default linker's time. Without it the default linker links.
option(HORTIPLAN_LLD "Link with lld where it is installed" ON)
if(HORTIPLAN_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld HORTIPLAN_HAVE_LLD)
  if(HORTIPLAN_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# HORTIPLAN_UNITY compiles the libraries' and the test programs' sources in
# batches of HORTIPLAN_UNITY_BATCH each: the Qt, standard and GoogleTest
# code they share is instantiated and compiled once per batch instead of
# once per source. A fresh tree from the set-up script and the sanitizer
# tree use it; a tree someone edits can do without (an edit then recompiles
# its whole batch). Sources whose file-local helpers share a name with
# another's compile alone: a new clash shows as a redefinition in the
# batched build only, and its source joins this list.
option(HORTIPLAN_UNITY "Compile the sources in batches (unity build)" OFF)
set(HORTIPLAN_UNITY_BATCH 8 CACHE STRING "Sources per batch of the unity build")
# The test programs' batches (0: each program's sources in one batch, which
# a tree built whole and never edited, the sanitizer tree, uses).
set(HORTIPLAN_UNITY_TEST_BATCH ${HORTIPLAN_UNITY_BATCH} CACHE STRING "Sources per batch of a test program")
set(hp_unity_alone
  src/editor/EditorHistory.cpp
  src/editor/EditorState.cpp
  src/editor/panels/ShapePanels.cpp
  src/estimate/EDataStone.cpp
  src/settings/ui/TF_Setup.cpp)
if(HORTIPLAN_UNITY)
  set_source_files_properties(${hp_unity_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
# hp_unity(target [batch]): target compiles in batches of batch sources
# (HORTIPLAN_UNITY_BATCH unless given).
function(hp_unity target)
  set(batch ${HORTIPLAN_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(HORTIPLAN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
