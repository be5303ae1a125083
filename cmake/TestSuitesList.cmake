# Run by CTest when it starts (see TestSuites.cmake): lists the suites of
# the test program hp_program and writes one test per suite to hp_ctest_file.
set(ENV{QT_QPA_PLATFORM} offscreen)
get_filename_component(hp_folder "${hp_program}" DIRECTORY)
get_filename_component(hp_name "${hp_program}" NAME)
execute_process(COMMAND "${hp_program}" --gtest_list_tests
                WORKING_DIRECTORY "${hp_folder}"
                RESULT_VARIABLE hp_result OUTPUT_VARIABLE hp_listing ERROR_VARIABLE hp_errors
                TIMEOUT 60)
set(hp_tests "")
if(NOT hp_result EQUAL 0)
  # The program cannot even list its cases: one failing test says so, with
  # the program's own output, instead of a run that quietly has fewer tests.
  string(APPEND hp_tests
    "add_test([==[${hp_name}_LIST]==] [==[${hp_program}]==] --gtest_list_tests)\n"
    "set_tests_properties([==[${hp_name}_LIST]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  message(WARNING "${hp_name} --gtest_list_tests failed (${hp_result}): ${hp_errors}")
else()
  string(REPLACE "\n" ";" hp_lines "${hp_listing}")
  foreach(hp_line IN LISTS hp_lines)
    # A suite's line starts in the first column and ends its name with a
    # dot ("Readers/Replay." or "Typed/0.  # TypeParam = ..."); cases are indented.
    if(hp_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(hp_suite "${CMAKE_MATCH_1}")
      string(APPEND hp_tests
        "add_test([==[${hp_suite}]==] [==[${hp_program}]==] [==[--gtest_filter=${hp_suite}.*]==])\n"
        "set_tests_properties([==[${hp_suite}]==] PROPERTIES WORKING_DIRECTORY [==[${hp_folder}]==]"
        " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 600)\n")
    endif()
  endforeach()
endif()
file(WRITE "${hp_ctest_file}" "${hp_tests}")
