# Both programs' command lines, with no display: --help and --version answer
# at once with status 0, also after Qt's own options, and qvx7-sim refuses an
# option or an argument it does not take with status 2.
#
# cmake -DQVX7_RUN=... -DQVX7_SIM=... -DVERSION=... -P check_command_line.cmake

cmake_minimum_required(VERSION 3.25)

string(REPLACE "." "\\." version "${VERSION}")
# The version line: the project's version, then the checkout's description.
set(version_line "^qvx7-(run|sim) ${version}( \\([0-9a-z.-]+\\))?\n$")

# expect(STATUS REGEX COMMAND...): the command ends with STATUS, and its
# standard output, or its standard error when STATUS is not 0, matches REGEX.
function(expect status regex)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${ARGN}
        RESULT_VARIABLE actual OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    set(shown "${out}")
    if(NOT status EQUAL 0)
        set(shown "${err}")
    endif()
    if(NOT actual STREQUAL status OR NOT shown MATCHES "${regex}")
        message(FATAL_ERROR "${ARGN}: expected status ${status} and output matching ${regex}\n"
                            "--- status: ${actual}\n--- stdout:\n${out}\n--- stderr:\n${err}")
    endif()
endfunction()

expect(0 "^Runs the QVX-7T.*Usage: qvx7-run .*--version.*Scenario commands: on off " ${QVX7_RUN} --help)
expect(0 "${version_line}" ${QVX7_RUN} --version)
expect(0 "^Usage: qvx7-sim .*--version.*-platform NAME.*QVX7_SERVICE_CODE" ${QVX7_SIM} --help)
expect(0 "^Usage: qvx7-sim " ${QVX7_SIM} -h)
expect(0 "${version_line}" ${QVX7_SIM} --version)
expect(0 "${version_line}" ${QVX7_SIM} -platform offscreen -style Fusion -v)
expect(2 "qvx7-sim: Unknown option 'bogus'.*Try qvx7-sim --help" ${QVX7_SIM} -platform offscreen --bogus)
expect(2 "qvx7-sim: no file or other argument is taken" ${QVX7_SIM} -platform offscreen extra)
