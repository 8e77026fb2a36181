# cmake -DROOT=<source dir> -P CaseCollisions.cmake
# Fails when two files of the tree differ only in the case of their names: on a case-insensitive
# file system they are one file, and a checkout there breaks.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/* ${ROOT}/tests/* ${ROOT}/tools/* ${ROOT}/bench/*
     ${ROOT}/scripts/* ${ROOT}/cmake/*)
set(seen "")
set(clashes "")
foreach(f IN LISTS files)
    string(TOLOWER "${f}" key)
    list(FIND seen "${key}" at)
    if(at GREATER -1)
        list(APPEND clashes "${f}")
    else()
        list(APPEND seen "${key}")
    endif()
endforeach()
if(clashes)
    message(FATAL_ERROR "file names that differ only in case: ${clashes}")
endif()
