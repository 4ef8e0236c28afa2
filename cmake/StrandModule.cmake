# Helpers that keep each module's CMakeLists.txt to one line.

# A local that hides another local: gcc names that warning -Wshadow=local; clang's -Wshadow is
# the nearest (it also covers locals that hide globals).
set(STRAND_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                    $<$<CXX_COMPILER_ID:Clang>:-Wshadow>)
# gcc 12 at -O3 (Release) reports overlapping copies inside std::string's own operator+ once it is inlined
# (a known false -Wrestrict); later versions no longer do.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND STRAND_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(STRAND_WERROR)
  list(APPEND STRAND_WARNINGS -Werror)
endif()

add_library(strand_options INTERFACE)
target_compile_options(strand_options INTERFACE ${STRAND_WARNINGS})
target_include_directories(strand_options INTERFACE ${PROJECT_SOURCE_DIR})
if(STRAND_SANITIZE)
  target_compile_options(strand_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  # clang's check of calls through function pointers trips on the resume calls coroutines make.
  target_compile_options(strand_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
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
