# Gives every target built from a module folder of the layer table (tests/layers/layers.txt) an
# include root that holds only the modules it may include, so a forbidden include fails to
# compile. Targets outside the table's folders (tests, benchmarks, fuzzers, tools) see the
# whole source tree. Call once, after every target is defined.
function(orvanta_collect_targets directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    orvanta_collect_targets("${child}" nested)
    list(APPEND targets ${nested})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(orvanta_apply_include_views)
  set(table "${CMAKE_SOURCE_DIR}/tests/layers/layers.txt")
  set(views "${CMAKE_BINARY_DIR}/include-views")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/layers/include_views.py"
            "${CMAKE_SOURCE_DIR}" "${table}" "${views}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "include_views.py failed (${result})")
  endif()
  orvanta_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH module "${CMAKE_SOURCE_DIR}" "${folder}")
    if(module AND IS_DIRECTORY "${views}/${module}")
      target_include_directories(${target} PRIVATE "${views}/${module}")
    else()
      target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()
