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

# Line tables let a debugger, a profiler and the sanitizers' reports name the source lines. Stack traces need none:
# they take their names from the exported symbols. A tree that nobody debugs, such as CI's release tree, can leave
# them out and compile sooner.
option(QX_LINE_TABLES "Give the objects their line tables (-g1)" ON)
if(QX_LINE_TABLES)
    add_compile_options(-g1)
endif()
# Game rules rely on integers that wrap and on floats that are the same on every machine.
add_compile_options(-fwrapv -ffp-contract=off "SHELL:-Xclang -fno-pch-timestamp"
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

# Compiles each target's sources in batches, which a cold build such as CI's finishes sooner; a rebuild after an edit
# then compiles the whole batch, so it is off by default. Sources with flags of their own are compiled alone.
option(QX_UNITY "Compile each target's sources in batches" OFF)
if(QX_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "How many sources a batch holds")
endif()

# The sources listed in unity_alone.txt are compiled alone: each defines a name of its own (in an unnamed namespace, or
# static) that another source of its batch defines too, or a macro that must come before a header's first inclusion.
# A source listed there moves every batch after it, so a new clash is mended in the sources instead: a helper that
# several sources define goes once into a header of their library, and a name that means something else gets its own.
# Call this in the folder that adds the target.
function(qx_unity_alone)
    set(list ${PROJECT_SOURCE_DIR}/cmake/unity_alone.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} alone REGEX "^[^#]")
    list(TRANSFORM alone PREPEND ${PROJECT_SOURCE_DIR}/)
    set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
