# Helpers that keep each module's CMakeLists.txt to one line.

set(STRAND_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
if(STRAND_WERROR)
  list(APPEND STRAND_WARNINGS -Werror)
endif()

add_library(strand_options INTERFACE)
target_compile_options(strand_options INTERFACE ${STRAND_WARNINGS})
target_include_directories(strand_options INTERFACE ${PROJECT_SOURCE_DIR})
if(STRAND_SANITIZE)
  target_compile_options(strand_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(strand_options INTERFACE -fsanitize=address,undefined)
endif()

# strand_module(<layer> <name> [DEPS targets...])
# Builds every .cpp under the calling folder into the static library <layer>_<name>.
function(strand_module layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target ${layer}_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC strand_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE strand_options ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY STRAND_${layer}_MODULES ${target})
endfunction()

# Adds every module folder (a subfolder with a CMakeLists.txt) of the calling layer folder.
function(strand_add_modules)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
