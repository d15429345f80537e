# cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P write_version.cmake
# Writes OUTPUT from host/version.cpp.in: VERSION, followed by the checkout's
# `git describe --always --dirty` when the sources are a git checkout.
set(QVX7_VERSION_TEXT "${VERSION}")
if(EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND git describe --always --dirty
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE status OUTPUT_VARIABLE description ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND NOT description STREQUAL "")
        string(APPEND QVX7_VERSION_TEXT " (${description})")
    endif()
endif()
configure_file("${SOURCE_DIR}/host/version.cpp.in" "${OUTPUT}" @ONLY)
