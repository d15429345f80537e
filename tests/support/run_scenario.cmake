# Runs one scenario through qvx7-run and checks what its leading comments say:
#
#   # exit: N          first line: the exit status expected (0 when absent)
#   # args: ...        options for qvx7-run, given before the file
#   # stderr: TEXT     standard error contains TEXT (as many of these as needed)
#   # stdout: empty    nothing is written on standard output
#   # stdout: TEXT     standard output contains TEXT (as many of these as needed;
#                      "full" and "closed" set the run up, below)
#   # writes: FILE     the run leaves FILE behind
#   # never: TEXT      TEXT is in no output: not on standard output or error,
#                      nor in any file the run writes
#
# and how the run is set up:
#
#   # env: NAME=VALUE  in the run's environment
#   # stdin: FILE      standard input from FILE (in the run's folder, where the
#                      scenario itself stands, or absolute), and the scenario
#                      given to qvx7-run as "-"; "closed" closes it instead
#   # stdout: full     standard output to /dev/full; "closed" closes it
#   # generate: N LINE the scenario goes on with N copies of LINE
#   # prepare: NAME folder     a folder stands at NAME before the run,
#   # prepare: NAME read-only  or a file its owner made read-only; either
#                      must be found as it was after the run
#   # memory: MB       the run's address space is limited to MB megabytes,
#                      so running out of memory is seen
#
# The scenario runs in a fresh folder, WORK_DIR, with the scenarios' golden/
# folder copied beside it, so nothing it writes lands in the sources. The
# environment's service code is removed, so the run does not depend on it.
#
# KEEP_DIR: when the test fails, the pictures of every expect-lcd that failed
# (GOLDEN.actual.pbm and GOLDEN.diff.png) are copied there, keeping their
# folders, since WORK_DIR is emptied by the next run.
#
# REPEAT: run twice, in two folders; the exit status, standard output and
# every file written must be byte for byte the same.
# EXIT (with STDERR): give SCENARIO to qvx7-run as it stands, a file that is
# missing or not a scenario at all, and expect that status and message.

cmake_minimum_required(VERSION 3.25)

set(kept_text "kept by the test\n")

function(run_in dir)
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    get_filename_component(name "${SCENARIO}" NAME)
    get_filename_component(source_dir "${SCENARIO}" DIRECTORY)
    file(COPY "${SCENARIO}" DESTINATION "${dir}")
    if(EXISTS "${source_dir}/golden")
        file(COPY "${source_dir}/golden" DESTINATION "${dir}")
    endif()
    if(generate_count)
        string(REPEAT "${generate_line}\n" ${generate_count} generated)
        file(APPEND "${dir}/${name}" "${generated}")
    endif()
    foreach(entry IN LISTS prepared)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 path)
        list(GET entry 1 kind)
        if(kind STREQUAL "folder")
            file(MAKE_DIRECTORY "${dir}/${path}")
        else()
            file(WRITE "${dir}/${path}" "${kept_text}")
            file(CHMOD "${dir}/${path}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
        endif()
    endforeach()

    # Redirections and limits are the shell's; the scenario's name and the
    # arguments reach it as its own arguments, unquoted by nothing.
    set(script "")
    if(memory_mb)
        math(EXPR kilobytes "${memory_mb} * 1024")
        string(APPEND script "ulimit -v ${kilobytes} && ")
    endif()
    string(APPEND script "exec \"$@\"")
    set(file_argument "${name}")
    if(stdin STREQUAL "closed")
        string(APPEND script " <&-")
        set(file_argument "-")
    elseif(stdin)
        string(APPEND script " <\"$QVX7_TEST_STDIN\"")
        set(file_argument "-")
    endif()
    if(stdout STREQUAL "full")
        string(APPEND script " >/dev/full")
    elseif(stdout STREQUAL "closed")
        string(APPEND script " >&-")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=QVX7_SERVICE_CODE "QVX7_TEST_STDIN=${stdin}" ${environment}
                sh -c "${script}" sh "${QVX7_RUN}" ${args} "${file_argument}"
        WORKING_DIRECTORY "${dir}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail message)
    if(DEFINED KEEP_DIR)
        file(GLOB_RECURSE pictures RELATIVE "${WORK_DIR}" "${WORK_DIR}/*.actual.pbm" "${WORK_DIR}/*.diff.png")
        foreach(picture IN LISTS pictures)
            get_filename_component(folder "${KEEP_DIR}/${picture}" DIRECTORY)
            file(COPY "${WORK_DIR}/${picture}" DESTINATION "${folder}")
        endforeach()
        if(pictures)
            string(APPEND message "\n--- the LCD pictures are kept in ${KEEP_DIR}")
        endif()
    endif()
    message(FATAL_ERROR "${message}\n--- exit status: ${status}\n--- stdout:\n${out}\n--- stderr:\n${err}")
endfunction()

if(DEFINED EXIT)
    execute_process(COMMAND "${QVX7_RUN}" "${SCENARIO}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${err}" "${STDERR}" found)
    if(NOT (status EQUAL EXIT))
        fail("expected exit status ${EXIT}")
    endif()
    if(found EQUAL -1)
        fail("expected on standard error: ${STDERR}")
    endif()
    return()
endif()

if(DEFINED KEEP_DIR)
    file(REMOVE_RECURSE "${KEEP_DIR}")  # a passing test keeps nothing
endif()

file(STRINGS "${SCENARIO}" header
     REGEX "^# (exit|args|stderr|stdout|writes|never|env|stdin|generate|prepare|memory): ")
set(expected_exit 0)
set(args "")
set(environment "")
set(stdin "")
set(stdout "")
set(generate_count "")
set(prepared "")
set(memory_mb "")
foreach(line IN LISTS header)
    if(line MATCHES "^# exit: ([0-9]+)$")
        set(expected_exit "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# args: (.*)$")
        separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# env: ([A-Za-z_0-9]+=.*)$")
        list(APPEND environment "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# stdin: (.+)$")
        set(stdin "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# stdout: (full|closed)$")
        set(stdout "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# generate: ([0-9]+) (.+)$")
        set(generate_count "${CMAKE_MATCH_1}")
        set(generate_line "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^# prepare: ([^ ]+) (folder|read-only)$")
        list(APPEND prepared "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(line MATCHES "^# memory: ([0-9]+)$")
        set(memory_mb "${CMAKE_MATCH_1}")
    endif()
endforeach()

if(REPEAT)
    run_in("${WORK_DIR}/first")
    set(first_status "${status}")
    set(first_out "${out}")
    run_in("${WORK_DIR}/second")
    if(NOT (status EQUAL expected_exit))
        fail("expected exit status ${expected_exit}")
    endif()
    if(NOT (first_status EQUAL status))
        fail("the two runs ended differently")
    endif()
    if(NOT (first_out STREQUAL out))
        fail("the two runs wrote different output")
    endif()
    file(GLOB_RECURSE first_files RELATIVE "${WORK_DIR}/first" "${WORK_DIR}/first/*")
    file(GLOB_RECURSE second_files RELATIVE "${WORK_DIR}/second" "${WORK_DIR}/second/*")
    if(NOT (first_files STREQUAL second_files))
        fail("the two runs wrote different files")
    endif()
    foreach(written IN LISTS first_files)
        file(SHA256 "${WORK_DIR}/first/${written}" first_hash)
        file(SHA256 "${WORK_DIR}/second/${written}" second_hash)
        if(NOT (first_hash STREQUAL second_hash))
            fail("${written} differs between the two runs")
        endif()
    endforeach()
    return()
endif()

run_in("${WORK_DIR}")
if(NOT (status EQUAL expected_exit))
    fail("expected exit status ${expected_exit}")
endif()
foreach(entry IN LISTS prepared)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 path)
    list(GET entry 1 kind)
    get_filename_component(folder "${WORK_DIR}/${path}" DIRECTORY)
    get_filename_component(file_name "${path}" NAME)
    file(GLOB left LIST_DIRECTORIES true "${WORK_DIR}/${path}/*" "${folder}/.${file_name}.*")
    if(left)
        fail("the run left ${left}")
    endif()
    if(kind STREQUAL "folder")
        if(NOT IS_DIRECTORY "${WORK_DIR}/${path}")
            fail("the folder ${path} is gone")
        endif()
    else()
        file(READ "${WORK_DIR}/${path}" kept)
        if(NOT (kept STREQUAL kept_text))
            fail("${path} was changed")
        endif()
    endif()
endforeach()
foreach(line IN LISTS header)
    if(line MATCHES "^# stderr: (.*)$")
        string(FIND "${err}" "${CMAKE_MATCH_1}" found)
        if(found EQUAL -1)
            fail("expected on standard error: ${CMAKE_MATCH_1}")
        endif()
    elseif(line MATCHES "^# stdout: empty$")
        if(NOT (out STREQUAL ""))
            fail("expected nothing on standard output")
        endif()
    elseif(line MATCHES "^# stdout: (full|closed)$")
        # How the run's standard output was set up, not what it holds.
    elseif(line MATCHES "^# stdout: (.*)$")
        string(FIND "${out}" "${CMAKE_MATCH_1}" found)
        if(found EQUAL -1)
            fail("expected on standard output: ${CMAKE_MATCH_1}")
        endif()
    elseif(line MATCHES "^# writes: (.*)$")
        if(NOT (EXISTS "${WORK_DIR}/${CMAKE_MATCH_1}"))
            fail("expected the run to write ${CMAKE_MATCH_1}")
        endif()
    elseif(line MATCHES "^# never: (.*)$")
        set(secret "${CMAKE_MATCH_1}")
        # The scenario and the golden pictures were put there, not written.
        file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
        list(FILTER written EXCLUDE REGEX "^golden/")
        get_filename_component(name "${SCENARIO}" NAME)
        list(REMOVE_ITEM written "${name}")
        set(outputs "standard output" "standard error" ${written})
        foreach(output IN LISTS outputs)
            if(output STREQUAL "standard output")
                set(text "${out}")
            elseif(output STREQUAL "standard error")
                set(text "${err}")
            else()
                file(STRINGS "${WORK_DIR}/${output}" text)  # the printable runs of any file
            endif()
            string(FIND "${text}" "${secret}" found)
            if(NOT (found EQUAL -1))
                fail("${secret} appears in ${output}")
            endif()
        endforeach()
    endif()
endforeach()
