# hp_test_suites(target): CTest runs a test program once per suite of cases
# (one test per GoogleTest suite, named after it), not once per case.
#
# Most of what a single case costs is the process around it: loading Qt and
# the program's libraries, the application object, the offscreen platform,
# and under the sanitizers their start-up on top. A suite's cases share one
# fixture type and belong together; they already run together in one process
# when the program is run by hand. A failing case still fails its suite, and
# --output-on-failure shows GoogleTest's own report naming it.
#
# The suites are listed when CTest starts, from the program as built (the
# way gtest_discover_tests does it before a test run), so a new suite needs
# no line here.
set(hp_test_suites_script ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(hp_test_suites target)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(hp_program \"$<TARGET_FILE:${target}>\")
set(hp_ctest_file \"${ctest_file}\")
if(NOT EXISTS \"\${hp_program}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
elseif(NOT EXISTS \"\${hp_ctest_file}\" OR \"\${hp_program}\" IS_NEWER_THAN \"\${hp_ctest_file}\"
       OR \"${hp_test_suites_script}\" IS_NEWER_THAN \"\${hp_ctest_file}\")
  include(\"${hp_test_suites_script}\")
endif()
if(EXISTS \"\${hp_ctest_file}\")
  include(\"\${hp_ctest_file}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
