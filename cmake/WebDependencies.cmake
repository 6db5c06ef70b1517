# The web build's dependencies, for Emscripten: the header-only libraries from their Debian packages,
# stb's implementations compiled here, and Bullet and SQLite compiled from Debian's source packages,
# which scripts/setup.sh fetches into build/web-deps. Nothing is downloaded while building.
set(KALO_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH
    "Where scripts/setup.sh put the sources of Bullet and SQLite")
if(NOT EXISTS ${KALO_WEB_DEPS}/fetched)
    message(FATAL_ERROR "${KALO_WEB_DEPS} holds no fetched sources: run scripts/setup.sh first")
endif()
file(GLOB BULLET_SOURCE_DIR LIST_DIRECTORIES true ${KALO_WEB_DEPS}/bullet-*)
file(GLOB SQLITE_SOURCE_DIR LIST_DIRECTORIES true ${KALO_WEB_DEPS}/sqlite3-*)
foreach(dir BULLET_SOURCE_DIR SQLITE_SOURCE_DIR)
    list(FILTER ${dir} EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
    if(NOT IS_DIRECTORY "${${dir}}")
        message(FATAL_ERROR "no unpacked source for ${dir} in ${KALO_WEB_DEPS}: run scripts/setup.sh")
    endif()
endforeach()

# Emscripten's optimiser, run at link time, needs Debian's JavaScript modules (node-acorn's) on node's path.
execute_process(COMMAND dpkg -L node-acorn OUTPUT_VARIABLE ACORN_FILES RESULT_VARIABLE ACORN_LISTED)
string(REGEX MATCH "[^\n]*/acorn/package\.json" ACORN_PACKAGE "${ACORN_FILES}")
if(NOT ACORN_LISTED EQUAL 0 OR NOT ACORN_PACKAGE)
    message(FATAL_ERROR "node-acorn is not installed: run scripts/setup.sh")
endif()
get_filename_component(ACORN_DIR ${ACORN_PACKAGE} DIRECTORY)
get_filename_component(NODE_MODULES_DIR ${ACORN_DIR} DIRECTORY)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${NODE_MODULES_DIR})

# The host's /usr/include cannot be searched whole (its C library is not Emscripten's), so only the
# header-only libraries' folders are linked into one of the build's own.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
foreach(folder nlohmann CLI stb)
    if(NOT IS_DIRECTORY /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
    endif()
    file(MAKE_DIRECTORY ${WEB_HEADERS})
    file(CREATE_LINK /usr/include/${folder} ${WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${WEB_HEADERS})

# Debian's libstb ships the implementations compiled for the host; here they are compiled once.
add_library(kalo_stb STATIC ${PROJECT_SOURCE_DIR}/platform/web/stb/StbImplementations.cpp)
target_include_directories(kalo_stb SYSTEM PUBLIC ${WEB_HEADERS}/stb)

# Bullet's own single-file builds of the three libraries the physics uses, in single precision like
# Debian's libbullet.
add_library(kalo_bullet STATIC
    ${BULLET_SOURCE_DIR}/src/btLinearMathAll.cpp
    ${BULLET_SOURCE_DIR}/src/btBulletCollisionAll.cpp
    ${BULLET_SOURCE_DIR}/src/btBulletDynamicsAll.cpp)
target_include_directories(kalo_bullet SYSTEM PUBLIC ${BULLET_SOURCE_DIR}/src)
# The game's own code is built for size (the web preset's -Os, which also keeps clang 14 clear of a crash
# it has splitting some coroutines at -O2); the physics, which has none, for speed.
target_compile_options(kalo_bullet PRIVATE -w -O2)

# SQLite's single-file form is made from its source tree by its own build (which needs tclsh).
set(SQLITE_BUILD ${CMAKE_BINARY_DIR}/sqlite-amalgamation)
file(MAKE_DIRECTORY ${SQLITE_BUILD})
add_custom_command(OUTPUT ${SQLITE_BUILD}/sqlite3.c ${SQLITE_BUILD}/sqlite3.h
    COMMAND sh -c "CC=cc '${SQLITE_SOURCE_DIR}/configure' --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1 || { tail -20 configure.log make.log; exit 1; }"
    WORKING_DIRECTORY ${SQLITE_BUILD}
    COMMENT "Making SQLite's single-file source from ${SQLITE_SOURCE_DIR}"
    VERBATIM)
add_library(kalo_sqlite STATIC ${SQLITE_BUILD}/sqlite3.c)
target_include_directories(kalo_sqlite SYSTEM PUBLIC ${SQLITE_BUILD})
# One page, one thread, no extensions. With the lock held exclusively the write-ahead log keeps its index
# in memory instead of in a shared-memory file, which the browser's file system cannot map.
target_compile_definitions(kalo_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_DEFAULT_LOCKING_MODE=1)
target_compile_options(kalo_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS kalo_sqlite)
