# Our own code builds warning-free; third-party headers come in as system includes.
function(vael_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast
                                             # g++ 12 reports false positives inside std::variant copies at -O2
                                             -Wno-maybe-uninitialized)
endfunction()

if(VAEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
