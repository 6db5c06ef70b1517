# Writes the source of app::BuildCommit() with the commit SOURCE_DIR is checked out at, rewriting OUTPUT
# only when that changes so that a build on the same commit recompiles nothing.
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<file.cpp> -P WriteBuildCommit.cmake
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
        RESULT_VARIABLE result OUTPUT_VARIABLE head ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(result EQUAL 0)
        set(commit ${head})
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
            OUTPUT_VARIABLE changes ERROR_QUIET)
        if(NOT changes STREQUAL "")
            string(APPEND commit "-dirty")
        endif()
    endif()
endif()

set(source "// Written by cmake/WriteBuildCommit.cmake.\n#include \"app/Version.h\"\n\nnamespace app {\n\n"
    "std::string_view BuildCommit() {\n    return \"${commit}\";\n}\n\n}  // namespace app\n")
set(current "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} current)
endif()
if(NOT current STREQUAL source)
    file(WRITE ${OUTPUT} "${source}")
endif()
