# Included by ctest for one GoogleTest executable: one test per suite, named
# "<library>.<suite>", that runs all of the suite's cases in one process. Given:
# POREMI_TEST_EXE (the executable) and POREMI_TEST_LIBRARY (its library). Cases named
# "…UnderX…" need a real X server and run only under Xvfb; a skipped case fails its suite.
if(NOT EXISTS "${POREMI_TEST_EXE}")
  add_test("${POREMI_TEST_LIBRARY}.NOT_BUILT" "${POREMI_TEST_EXE}")
  return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${POREMI_TEST_EXE}" --gtest_list_tests "--gtest_filter=-*UnderX*"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(WARNING "${POREMI_TEST_EXE} --gtest_list_tests failed: ${errors}")
  add_test("${POREMI_TEST_LIBRARY}.LISTING_FAILED" "${POREMI_TEST_EXE}" --gtest_list_tests)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (a comment may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${POREMI_TEST_LIBRARY}.${suite}")
    add_test("${name}" "${POREMI_TEST_EXE}" "--gtest_filter=${suite}.*:-*UnderX*")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endforeach()
