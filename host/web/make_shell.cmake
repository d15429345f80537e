# The page's shell for emscripten, made whole: the styles and the faceplate
# picture (as a data URI) go inside it, so the page is one file that opens
# from disk as well as from any web server.
#
#   cmake -DPAGE=page.html -DSTYLES=page.css -DFACEPLATE=faceplate.jpg -DOUTPUT=shell.html -P make_shell.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${STYLES}" PAGE_CSS)
execute_process(COMMAND base64 -w0 "${FACEPLATE}" OUTPUT_VARIABLE picture COMMAND_ERROR_IS_FATAL ANY)
set(FACEPLATE_URI "data:image/jpeg;base64,${picture}")
configure_file("${PAGE}" "${OUTPUT}" @ONLY)
