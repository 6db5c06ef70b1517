# Every dependency is a Debian package; scripts/setup.sh installs them.
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# SDL's and SDL_mixer's headers without their libraries: the platform opens those when a window or the
# sound card opens (OnDemandLibrary), so that a headless run loads neither nor what they pull in.
add_library(kalo_sdl_headers INTERFACE)
target_include_directories(kalo_sdl_headers SYSTEM INTERFACE
    $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES> ${SDL2_MIXER_INCLUDE_DIRS})
target_compile_options(kalo_sdl_headers INTERFACE ${SDL2_MIXER_CFLAGS_OTHER})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(kalo_stb INTERFACE)
target_include_directories(kalo_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
# Debian's libstb ships the implementations compiled.
pkg_check_modules(STB REQUIRED stb)
target_link_libraries(kalo_stb INTERFACE ${STB_LINK_LIBRARIES})

add_library(kalo_bullet INTERFACE)
target_include_directories(kalo_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(kalo_bullet INTERFACE ${BULLET_LIBRARIES})

if(KALO_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(KALO_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
