if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Quarrix needs clang 19: g++ 12 frees temporaries in co_yield expressions twice. "
                        "Use ./run or ./check, or configure with: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    # Paths below the checkout are hashed relative to it, so that every clone and work tree shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Game rules rely on integers that wrap and on floats that are the same on every machine.
add_compile_options(-g1 -fwrapv -ffp-contract=off "SHELL:-Xclang -fno-pch-timestamp"
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    # The standard library of Debian 12 trips over its own deprecations in std::stable_sort.
    -Wno-deprecated-declarations)
# A bad index into a standard container stops the program instead of corrupting it.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
# Exported symbols give stack traces their names.
add_link_options(-fuse-ld=lld-19 -rdynamic)

if(QX_SANITIZERS)
    add_compile_options(-fsanitize=${QX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QX_SANITIZERS})
endif()

# Every object reports its coverage to libFuzzer; only the fuzz targets link its driver.
if(QX_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
