# Third-party libraries, all from Debian packages (see scripts/setup).
# Their headers are included as system headers so our warning flags do not apply to them.

find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 QUIET CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

# Bullet's own CMake config is broken on Debian; pkg-config describes it correctly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(strand_bullet INTERFACE)
target_link_libraries(strand_bullet INTERFACE PkgConfig::BULLET)
get_target_property(_bullet_inc PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(strand_bullet SYSTEM INTERFACE ${_bullet_inc})

# libstb ships the implementations already compiled: link it, never define STB_*_IMPLEMENTATION.
add_library(strand_stb INTERFACE)
target_include_directories(strand_stb SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(strand_stb INTERFACE stb)

if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
endif()

add_library(strand_sdl2 INTERFACE)
if(TARGET SDL2::SDL2)
  target_link_libraries(strand_sdl2 INTERFACE SDL2::SDL2)
else()
  target_include_directories(strand_sdl2 SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(strand_sdl2 INTERFACE ${SDL2_LIBRARIES})
endif()

# Dear ImGui draws the developers' debug console; Debian ships it with its SDL2 and OpenGL 3
# backends compiled in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
add_library(strand_imgui INTERFACE)
target_link_libraries(strand_imgui INTERFACE PkgConfig::IMGUI ${CMAKE_DL_LIBS})
get_target_property(_imgui_inc PkgConfig::IMGUI INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(strand_imgui SYSTEM INTERFACE ${_imgui_inc})
