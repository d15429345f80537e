# Keeps the manuals and the README true to the programs. Every scenario
# command of qvx7-run's parser and every option either program lists in its
# --help must be documented, and nothing may be documented that they lack:
#
#   the programs   qvx7-run --help ends with "Scenario commands: ...", written
#                  from the parser's own table; the options are the --names
#                  at the start of each option line of either program's --help
#   the manuals    docs/man/*.1.scd: the terms of the OPTIONS and COMMANDS
#                  sections, lines that start with the name in bold (*--help*)
#   the README     its "## qvx7-run" section: the first cell of each table
#                  row, `name ...` in backquotes
#
# cmake -DQVX7_RUN=... -DQVX7_SIM=... -DSOURCE_DIR=... -P check_docs.cmake

cmake_minimum_required(VERSION 3.25)

set(problems "")
macro(problem text)
    string(APPEND problems "\n  ${text}")
endmacro()

# The lines of a text as a list. A ";" in a line would split it, and a
# bracket would join lines; none of them is in a name.
function(lines_of text out)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# --help needs no display.
function(help_of program out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                "${program}" --help
        RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} --help ended with ${status}:\n${errors}")
    endif()
    lines_of("${help}" help)
    set(${out} "${help}" PARENT_SCOPE)
endfunction()

# The options of a --help: on each line that begins with a dash, the names
# before the description, which stands two spaces or more away.
function(help_options help out)
    set(options "")
    foreach(line IN LISTS help)
        if(line MATCHES "^ +(-[^ ]+( [^ ]+)*)")
            string(REGEX MATCHALL "--[a-z][a-z-]*" names "${CMAKE_MATCH_1}")
            list(APPEND options ${names})
        endif()
    endforeach()
    set(${out} "${options}" PARENT_SCOPE)
endfunction()

# The names of the terms of a section of a manual's source: the options, or
# the first word of each term.
function(manual_terms file section out)
    file(READ "${SOURCE_DIR}/${file}" text)
    lines_of("${text}" lines)
    set(current "")
    set(names "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^##? (.+)$")
            set(current "${CMAKE_MATCH_1}")
        elseif(current STREQUAL section AND line MATCHES "^\\*")
            if(section STREQUAL "OPTIONS")
                string(REGEX MATCHALL "\\*--[a-z][a-z-]*\\*" terms "${line}")
                string(REPLACE "*" "" terms "${terms}")
                list(APPEND names ${terms})
            elseif(line MATCHES "^\\*([a-z][a-z-]*)\\*")
                list(APPEND names "${CMAKE_MATCH_1}")
            endif()
        endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The first word of every `...` in the first cell of the table rows of the
# README's qvx7-run section: options (--name) and commands.
function(readme_names out_options out_commands)
    file(READ "${SOURCE_DIR}/README.md" text)
    lines_of("${text}" lines)
    set(inside FALSE)
    set(options "")
    set(commands "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            string(COMPARE EQUAL "${line}" "## qvx7-run" inside)
        elseif(inside AND line MATCHES "^\\|")
            string(REPLACE "\\|" "/" line "${line}")
            string(REGEX MATCH "^\\|[^|]*" cell "${line}")
            string(REGEX MATCHALL "`[^`]+`" spans "${cell}")
            foreach(span IN LISTS spans)
                string(REGEX REPLACE "^`([^` ]+).*$" "\\1" word "${span}")
                if(word MATCHES "^--")
                    list(APPEND options "${word}")
                elseif(word MATCHES "^[a-z][a-z-]*$")
                    list(APPEND commands "${word}")
                endif()
            endforeach()
        endif()
    endforeach()
    set(${out_options} "${options}" PARENT_SCOPE)
    set(${out_commands} "${commands}" PARENT_SCOPE)
endfunction()

# Both ways: what the program has and the document lacks, and the reverse.
function(compare what program_names document document_names)
    if(NOT program_names)
        problem("no ${what} found in the program's --help: has its form changed?")
    endif()
    foreach(name IN LISTS program_names)
        if(NOT name IN_LIST document_names)
            problem("${what} ${name} is missing from ${document}")
        endif()
    endforeach()
    foreach(name IN LISTS document_names)
        if(NOT name IN_LIST program_names)
            problem("${what} ${name} is in ${document}, but the program has no such ${what}")
        endif()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

help_of("${QVX7_RUN}" run_help)
help_options("${run_help}" run_options)
set(commands "")
foreach(line IN LISTS run_help)
    if(line MATCHES "^Scenario commands: (.+)$")
        separate_arguments(commands UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
endforeach()
help_of("${QVX7_SIM}" sim_help)
help_options("${sim_help}" sim_options)

manual_terms(docs/man/qvx7-run.1.scd OPTIONS manual_run_options)
manual_terms(docs/man/qvx7-run.1.scd COMMANDS manual_commands)
manual_terms(docs/man/qvx7-sim.1.scd OPTIONS manual_sim_options)
readme_names(readme_options readme_commands)

set(run_manual "docs/man/qvx7-run.1.scd")
set(readme "README.md (its qvx7-run section's tables)")
compare("scenario command" "${commands}" "${run_manual} (COMMANDS)" "${manual_commands}")
compare("scenario command" "${commands}" "${readme}" "${readme_commands}")
compare("qvx7-run option" "${run_options}" "${run_manual} (OPTIONS)" "${manual_run_options}")
compare("qvx7-run option" "${run_options}" "${readme}" "${readme_options}")
compare("qvx7-sim option" "${sim_options}" "docs/man/qvx7-sim.1.scd (OPTIONS)" "${manual_sim_options}")

if(problems)
    message(FATAL_ERROR "The documentation and the programs disagree:${problems}")
endif()
