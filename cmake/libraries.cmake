find_package(PkgConfig REQUIRED)

# Gives a target the precompiled header.
function(qx_precompile target)
    target_precompile_headers(${target} REUSE_FROM qx_pch)
endfunction()

# Makes the pkg-config packages a dependency of the target and of all that link it. Their compile flags are left out:
# one set of flags keeps the precompiled header valid everywhere.
function(qx_use_packages target)
    foreach(package ${ARGN})
        string(MAKE_C_IDENTIFIER ${package} prefix)
        pkg_check_modules(${prefix} REQUIRED QUIET ${package})
        target_include_directories(${target} SYSTEM PUBLIC ${${prefix}_INCLUDE_DIRS})
        target_link_libraries(${target} PUBLIC ${${prefix}_LIBRARIES})
    endforeach()
endfunction()

# Compiles each schema into "<name>_generated.h", and lists those headers in `outputs`.
function(qx_flatbuffers target outputs)
    set(folder ${PROJECT_BINARY_DIR}/generated)
    set(headers)
    foreach(schema ${ARGN})
        cmake_path(GET schema STEM name)
        add_custom_command(OUTPUT ${folder}/${name}_generated.h DEPENDS ${schema}
            COMMAND flatc --cpp --scoped-enums --no-warnings -o ${folder} ${schema})
        list(APPEND headers ${folder}/${name}_generated.h)
    endforeach()
    target_sources(${target} PRIVATE ${headers})
    if(headers)
        qx_generated_early(${target}_schemas ${headers})
    endif()
    set(${outputs} ${headers} PARENT_SCOPE)
endfunction()

# Files that a target's custom commands generate wait only for what their commands depend on, and not for the
# targets that the target links, as the commands of a target alone would: so each layer's generated files, and the
# sources that include them, need not wait for every layer below to be compiled. The files are listed for the
# registry's commands, whose parse reads the generated headers of the layers below.
function(qx_generated_early name)
    add_custom_target(${name} DEPENDS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QX_GENERATED_HEADERS ${ARGN})
endfunction()

# The build trees of one checkout can share the registry's tables, which do not depend on the compiler's flags: each set
# is then generated once, by the first tree that needs it, and copied by the others.
set(QX_REFLECT_CACHE "" CACHE PATH "A folder that keeps the registry's tables for the other build trees")

# Generates the registry's tables from the headers, one file for each folder, and adds them to the target.
function(qx_reflect target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PUBLIC_ONLY" "" "HEADERS;DEPENDS")
    set(groups)
    foreach(header ${arg_HEADERS})
        cmake_path(GET header PARENT_PATH folder)
        cmake_path(GET folder FILENAME group)
        list(APPEND groups ${group})
        list(APPEND headers_of_${group} ${header})
    endforeach()
    if(NOT groups)
        return()
    endif()
    list(REMOVE_DUPLICATES groups)

    set(outputs)
    set(options)
    foreach(group ${groups})
        set(output ${PROJECT_BINARY_DIR}/reflection/${target}/${group}.cpp)
        list(APPEND outputs ${output})
        list(APPEND options --output ${output} ${headers_of_${group}})
    endforeach()
    if(arg_PUBLIC_ONLY)
        list(APPEND options --public-only)
    endif()
    if(QX_REFLECT_CACHE)
        list(APPEND options --cache=${QX_REFLECT_CACHE} --build-dir=${PROJECT_BINARY_DIR})
    endif()
    file(GLOB generator ${PROJECT_SOURCE_DIR}/tools/reflect/*.py)
    get_property(generated GLOBAL PROPERTY QX_GENERATED_HEADERS)
    list(FILTER generated INCLUDE REGEX "\\.h$")
    set(folders "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include(/x86_64-linux-gnu)?$>")
    add_custom_command(OUTPUT ${outputs}
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/reflect/reflect.py ${options}
            "--flag=-I$<JOIN:${folders},;--flag=-I>" --flag=-resource-dir=${QX_CLANG_RESOURCES}
        DEPENDS ${arg_HEADERS} ${arg_DEPENDS} ${generated} ${generator}
        COMMENT "Reflecting ${target}" COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${target} PRIVATE ${outputs})
    add_custom_target(${target}_tables DEPENDS ${outputs})
    # A target whose sources are compiled in batches compiles its tables in batches of their own too, as they take
    # flags of their own: each file of tables parses much the same headers and instantiates much the same templates.
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
        set_source_files_properties(${outputs} PROPERTIES COMPILE_OPTIONS -fno-access-control)
        return()
    endif()
    # Batches of twice as many files as the sources' batches, as a file of tables is quick to compile once its headers
    # are parsed; the folders are spread over them by the size of their headers, the largest first, so that no batch
    # is left running long after the others. Only the checkout's own headers are weighed: the generated ones are missing
    # when a new tree is first configured, and the batches must stay where they are when a built tree is configured
    # again, as ./check does, or the tables would be compiled again and every program above them linked again.
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    if(NOT size)
        set(size 8)
    endif()
    list(LENGTH groups count)
    math(EXPR last "(${count} + 2 * ${size} - 1) / (2 * ${size}) - 1")
    set(weighed)
    foreach(group ${groups})
        set(weight 0)
        foreach(header ${headers_of_${group}})
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${header} generated)
            if(NOT generated AND EXISTS ${header})
                file(SIZE ${header} bytes)
                math(EXPR weight "${weight} + ${bytes}")
            endif()
        endforeach()
        list(APPEND weighed ${weight}:${group})
    endforeach()
    list(SORT weighed COMPARE NATURAL ORDER DESCENDING)
    foreach(number RANGE ${last})
        set(load_${number} 0)
        set(content_${number})
    endforeach()
    foreach(entry ${weighed})
        string(REPLACE ":" ";" entry ${entry})
        list(GET entry 0 weight)
        list(GET entry 1 group)
        set(lightest 0)
        foreach(number RANGE ${last})
            if(load_${number} LESS load_${lightest})
                set(lightest ${number})
            endif()
        endforeach()
        math(EXPR load_${lightest} "${load_${lightest}} + ${weight}")
        string(APPEND content_${lightest} "#include \"${group}.cpp\"\n")
    endforeach()
    set(batches)
    foreach(number RANGE ${last})
        set(file ${PROJECT_BINARY_DIR}/reflection/${target}/batch_${number}.cxx)
        file(CONFIGURE OUTPUT ${file} CONTENT "${content_${number}}")
        list(APPEND batches ${file})
    endforeach()
    set_source_files_properties(${outputs} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS -fno-access-control SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
    OUTPUT_VARIABLE QX_CLANG_RESOURCES OUTPUT_STRIP_TRAILING_WHITESPACE)

# Lists the files below the folders of `root` that match the pattern.
function(qx_glob result root pattern)
    list(TRANSFORM ARGN REPLACE ".+" "${root}/\\0/${pattern}" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Declares the next layer: the object library qx_<name>, which sees all layers declared before it.
function(qx_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PUBLIC_ONLY" "" "FOLDERS;PACKAGES;LIBRARIES;GENERATED_HEADERS")
    qx_glob(sources ${PROJECT_SOURCE_DIR}/src *.cpp ${arg_FOLDERS})
    qx_glob(headers ${PROJECT_SOURCE_DIR}/src *.h ${arg_FOLDERS})
    qx_glob(schemas ${PROJECT_SOURCE_DIR}/src *.fbs ${arg_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        return()
    endif()

    set(target qx_${name})
    get_property(layers GLOBAL PROPERTY QX_LAYERS)
    list(TRANSFORM layers PREPEND qx_ OUTPUT_VARIABLE below)
    add_library(${target} OBJECT ${sources})
    qx_unity_alone()
    target_link_libraries(${target} PUBLIC qx_base ${below} ${arg_LIBRARIES})
    qx_use_packages(${target} ${arg_PACKAGES})
    qx_precompile(${target})
    qx_flatbuffers(${target} schema_headers ${schemas})
    if(arg_PUBLIC_ONLY)
        set(public_only PUBLIC_ONLY)
    endif()
    qx_reflect(${target} ${public_only} HEADERS ${headers} ${arg_GENERATED_HEADERS} DEPENDS ${schema_headers})

    set_property(GLOBAL APPEND PROPERTY QX_LAYERS ${name})
    set_property(GLOBAL PROPERTY QX_FOLDERS_${name} ${arg_FOLDERS})
endfunction()

# Lists the layers up to and including `top`.
function(qx_layers_up_to result top)
    get_property(layers GLOBAL PROPERTY QX_LAYERS)
    list(FIND layers ${top} last)
    math(EXPR count "${last} + 1")
    list(SUBLIST layers 0 ${count} layers)
    set(${result} ${layers} PARENT_SCOPE)
endfunction()

# Links a program with every object of the layers up to `top`: the registry names classes that no code refers to.
function(qx_link_layers target top)
    qx_layers_up_to(layers ${top})
    list(TRANSFORM layers PREPEND qx_)
    target_link_libraries(${target} PRIVATE ${layers})
endfunction()
