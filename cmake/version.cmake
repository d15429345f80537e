# qvx7_version: the version both programs print. The file behind it is
# written at every build from the project's version and, in a git checkout,
# the checkout's description; an unchanged text leaves the file alone, so
# only a new description rebuilds what prints it.
set(version_file ${CMAKE_BINARY_DIR}/generated/version.cpp)
add_custom_target(qvx7_version_file
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${version_file} -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
    BYPRODUCTS ${version_file}
    VERBATIM)
add_library(qvx7_version OBJECT ${version_file})
target_include_directories(qvx7_version PUBLIC ${CMAKE_SOURCE_DIR})
add_dependencies(qvx7_version qvx7_version_file)
