# Environment of every GoogleTest process in a sanitizer build (ORVANTA_SANITIZE), appended
# to ORVANTA_TEST_ENVIRONMENT:
# - LD_PRELOAD: the ASan runtime (it must come first in the library list) and a library that
#   keeps shared libraries mapped until the leak check at exit (see KeepLibrariesLoaded.cpp);
# - LSAN_OPTIONS: the suppressions for leaks inside third-party libraries (lsan.supp).
add_library(orvanta_keep_libraries_loaded MODULE "${CMAKE_CURRENT_LIST_DIR}/KeepLibrariesLoaded.cpp")

execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libasan.so
  OUTPUT_VARIABLE ORVANTA_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)

list(APPEND ORVANTA_TEST_ENVIRONMENT
  "LD_PRELOAD=${ORVANTA_ASAN_RUNTIME}:$<TARGET_FILE:orvanta_keep_libraries_loaded>"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
