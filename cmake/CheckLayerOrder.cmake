# Fails when a source file includes a header of a folder above its own in the layer order.
#   cmake -DROOT=<source tree> -DLAYERS="platform;core;...;app" -P CheckLayerOrder.cmake
# Includes are the quoted ones that start with a top-level folder ("gameplay/GamePlay.h"); folders outside
# the order (tests, bench) are not looked at, and a file may include its own folder freely.
if(NOT ROOT OR NOT LAYERS)
    message(FATAL_ERROR "CheckLayerOrder: ROOT and LAYERS must be given")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(faults "")
foreach(layer IN LISTS LAYERS)
    list(FIND LAYERS ${layer} rank)
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*$" "\\1" target "${line}")
            list(FIND LAYERS ${target} targetRank)
            if(targetRank GREATER rank)
                file(RELATIVE_PATH shown ${ROOT} ${source})
                string(STRIP "${line}" line)
                string(APPEND faults "\n  ${shown}: ${line} (${layer} may not use ${target}, a layer above it)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" " < " order "${LAYERS}")
    message(FATAL_ERROR "Includes that point up the layer order ${order}:${faults}")
endif()
