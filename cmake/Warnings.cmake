# Every build shows the warnings; only the test command makes them fatal, so that a user's build
# does not fail on what a newer compiler starts to report.
option(VAEL_WERROR "Treat warnings in our own code as errors" OFF)

# Our own code builds warning-free; third-party headers come in as system includes.
function(vael_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast
                                             # g++ 12 reports false positives inside std::variant copies at -O2
                                             -Wno-maybe-uninitialized)
    if(VAEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        # g++ 12 reports -Wrestrict false positives inside std::string's inlined operator+ at -O3.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
           AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-error=restrict)
        endif()
    endif()
endfunction()

if(VAEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
