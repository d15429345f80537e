# Checks that the firmware's folders include one another one way only, so
# that any folder can be understood from those beneath it:
#
#   runmode/   menus/       the screens; neither includes the other
#        \       /
#         measure/          settings, channels, pressure texts
#        /       \
#   graphics/   state/      the frame and its drawing; the shared records
#
# Fails naming every file that includes a header from a folder it may not.
# FIRMWARE_DIR: the firmware folder of the sources.

cmake_minimum_required(VERSION 3.25)

set(may_include_state state)
set(may_include_graphics graphics)
set(may_include_measure measure graphics state)
set(may_include_runmode runmode measure graphics state)
set(may_include_menus menus measure graphics state)

set(faults "")
file(GLOB folders RELATIVE "${FIRMWARE_DIR}" "${FIRMWARE_DIR}/*")
foreach(folder IN LISTS folders)
    if(NOT DEFINED may_include_${folder})
        string(APPEND faults "firmware/${folder}/ is a folder this check does not know\n")
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE "${FIRMWARE_DIR}" "${FIRMWARE_DIR}/${folder}/*.h" "${FIRMWARE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${FIRMWARE_DIR}/${source}" includes REGEX "^#include \"firmware/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"firmware/([^/]+)/.*" "\\1" target "${line}")
            if(NOT target IN_LIST may_include_${folder})
                string(APPEND faults "firmware/${source}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "includes against the firmware's layers:\n${faults}")
endif()
