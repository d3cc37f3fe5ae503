# Environment of every test process in a sanitizer build, appended to ORVANTA_TEST_ENVIRONMENT.
# Address and undefined (ORVANTA_SANITIZE):
# - LD_PRELOAD: the ASan runtime (it must come first in the library list) and a library that
#   keeps shared libraries mapped until the leak check at exit (see KeepLibrariesLoaded.cpp);
# - LSAN_OPTIONS: the suppressions for leaks inside third-party libraries (lsan.supp).
# Thread (ORVANTA_SANITIZE_THREAD):
# - TSAN_OPTIONS: the suppressions for races inside third-party libraries (tsan.supp); any
#   other report fails the test.
if(ORVANTA_SANITIZE_THREAD)
  list(APPEND ORVANTA_TEST_ENVIRONMENT
    "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp:second_deadlock_stack=1")
  return()
endif()

add_library(orvanta_keep_libraries_loaded MODULE "${CMAKE_CURRENT_LIST_DIR}/KeepLibrariesLoaded.cpp")

execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libasan.so
  OUTPUT_VARIABLE ORVANTA_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)

list(APPEND ORVANTA_TEST_ENVIRONMENT
  "LD_PRELOAD=${ORVANTA_ASAN_RUNTIME}:$<TARGET_FILE:orvanta_keep_libraries_loaded>"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
