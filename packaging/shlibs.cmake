# Run by cpack: the package's Depends and Recommends from the shared libraries of the
# program and of each module (dpkg-shlibdeps), the optional modules' only recommended.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The packages the files need, as "name (>= version), ...".
function(tinweave_shlibdeps out)
  set(scratch ${tinweave_scratch})
  file(MAKE_DIRECTORY ${scratch}/debian)
  file(TOUCH ${scratch}/debian/control)
  set(arguments)
  foreach(file IN LISTS ARGN)
    list(APPEND arguments "-e${file}")
  endforeach()
  execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
                  WORKING_DIRECTORY ${scratch}
                  OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  string(STRIP "${found}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

tinweave_shlibdeps(needed ${tinweave_needed})
tinweave_shlibdeps(optional ${tinweave_optional})

# What the optional modules need beyond what is depended on anyway.
string(REPLACE ", " ";" needed_list "${needed}")
string(REPLACE ", " ";" optional_list "${optional}")
set(needed_names)
foreach(entry IN LISTS needed_list)
  string(REGEX REPLACE " .*" "" name "${entry}")
  list(APPEND needed_names ${name})
endforeach()
set(recommended)
foreach(entry IN LISTS optional_list)
  string(REGEX REPLACE " .*" "" name "${entry}")
  if(NOT name IN_LIST needed_names)
    list(APPEND recommended "${entry}")
  endif()
endforeach()
list(APPEND recommended console-data)
list(JOIN recommended ", " recommended)

set(CPACK_DEBIAN_PACKAGE_DEPENDS "${needed}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommended}")
