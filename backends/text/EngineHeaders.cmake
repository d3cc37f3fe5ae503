# orvanta_engine_headers: the engine's headers for backend libraries. The engine's code comes
# from the executable's whole-archive link of `engine`; linking it from a backend as well would
# put it on the link line twice.
include_guard(GLOBAL)
add_library(orvanta_engine_headers INTERFACE)
target_include_directories(orvanta_engine_headers INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(orvanta_engine_headers INTERFACE glm::glm)
