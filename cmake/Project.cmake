# Helpers shared by every folder's CMakeLists.txt.

option(BUILD_TESTING_PROGRAMS "Build the test programs" ON)
option(BUILD_BENCHMARKS "Build the benchmark programs of bench/" ON)
# A test program is ended for a hang, not for being slow: the launcher,
# scripts/test-program, ends one that makes no progress for minutes (see
# there). ctest's timeout is only the outer bound of a program that keeps
# making progress without end; scripts/test bounds the whole run.
set(TEST_PROGRAM_BOUND_SECONDS 5400 CACHE STRING "ctest's outer time bound of each test program")
set(TEST_DEFAULT_COST_SECONDS 300 CACHE STRING "ctest's cost of a test program that names none")

# Runs each Windows test program once under Wine from ctest, ends one that
# hangs on its way out after writing all its results or that makes no
# progress.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/test-program")

# project_test_limits(<tests...> COST <s>)
# COST: about how long the program runs on a quiet machine, with room: until
# ctest has timed a first run of the tree it starts the costliest first, so
# that the longest do not end the run alone.
function(project_test_limits)
    cmake_parse_arguments(L "" "COST" "" ${ARGN})
    set_tests_properties(${L_UNPARSED_ARGUMENTS} PROPERTIES TIMEOUT ${TEST_PROGRAM_BOUND_SECONDS} COST ${L_COST})
endfunction()

# project_test(<name> SOURCES <files...> [LIBS <targets...>] [COST <s>]
#              [SHARDS <n>] [HEADLESS])
# A GoogleTest program run under Wine with the harness of testing/.
function(project_test name)
    if(NOT BUILD_TESTING_PROGRAMS)
        return()
    endif()
    # SHARDS: the program's tests are dealt out to n ctest tests,
    # `<name>_part1` .. `<name>_part<n>`, each running every n-th test
    # (GoogleTest's own sharding) on a desktop of its own, so that a program
    # of many long end-to-end tests does not end the run alone.
    # HEADLESS: the program opens no window and shows no box. Every other
    # program gets a Wine desktop of its own for its run (scripts/test
    # makes several, and scripts/test-program picks the one ctest gives
    # out): the pointer, the foreground window, focus and capture are shared
    # by all processes of a desktop, so a window or box of one program would
    # disturb another's input. Programs that print do so side by side: the
    # one printer takes their jobs in turn, and a test waits for its job's
    # file (testing/PrintedOutput.h).
    cmake_parse_arguments(T "HEADLESS" "COST;SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} testing_main)
    set_property(TARGET ${name} PROPERTY PROJECT_TEST_PROGRAM TRUE)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    if(NOT T_COST)
        set(T_COST ${TEST_DEFAULT_COST_SECONDS})
    endif()
    if(T_SHARDS AND T_SHARDS GREATER 1)
        set(tests "")
        math(EXPR last "${T_SHARDS} - 1")
        foreach(index RANGE ${last})
            math(EXPR part "${index} + 1")
            add_test(NAME ${name}_part${part} COMMAND ${name})
            set_property(TEST ${name}_part${part} APPEND PROPERTY ENVIRONMENT
                GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${index})
            list(APPEND tests ${name}_part${part})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(tests ${name})
    endif()
    project_test_limits(${tests} COST ${T_COST})
    set_tests_properties(${tests} PROPERTIES WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    # The launcher's logs name a test as ctest does.
    foreach(test IN LISTS tests)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT TEST_NAME=${test})
    endforeach()
    # The label "window" marks them for scripts/soak.
    if(NOT T_HEADLESS)
        set_tests_properties(${tests} PROPERTIES RESOURCE_GROUPS desktops:1 LABELS window)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT TEST_NEEDS_DESKTOP=1)
    endif()
endfunction()

# project_walk(<name> SOURCES <files...> PROGRAM <target>)
# The random walk over a shipped program (testing/RandomWalk.h): a program
# of its own beside the shipped one in bin/. The debug build, whose
# assertions are active, runs a short walk of a fixed seed as the ctest test
# `<name>_short` on a desktop of its own; the optimised build leaves it to
# the debug one, since an assertion is what finds most faults and the
# minutes of CI are better spent there. It answers the print dialog with
# Cancel, so that it need not hold the one printer for its minutes: print
# preview draws every page through the same code. scripts/walk runs the
# long walk, which prints.
set(WALK_TEST_MINUTES 3 CACHE STRING "minutes of the short walk of each shipped program in ctest")
function(project_walk name)
    if(NOT BUILD_TESTING_PROGRAMS)
        return()
    endif()
    cmake_parse_arguments(W "" "PROGRAM" "SOURCES" ${ARGN})
    add_executable(${name} ${W_SOURCES})
    target_link_libraries(${name} PRIVATE testing_walk)
    project_output(${name})
    add_dependencies(${name} ${W_PROGRAM})
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        # The walk's minutes, and the program's starts.
        math(EXPR cost "${WALK_TEST_MINUTES} * 60 + 60")
        add_test(NAME ${name}_short COMMAND ${name} --minutes ${WALK_TEST_MINUTES} --seed 1 --no-print)
        project_test_limits(${name}_short COST ${cost})
        set_tests_properties(${name}_short PROPERTIES
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
            RESOURCE_GROUPS desktops:1 ENVIRONMENT TEST_NEEDS_DESKTOP=1)
    endif()
endfunction()

# Puts a program or DLL in the common output folder, beside the chart DLLs.
function(project_output target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin"
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()

# project_program_folders(<target> <folder>...)
# The folders a program finds below its program folder (the folder it is
# started from: the output folder bin/, where the tests, the walk and
# scripts/run start the programs), made beside it as an installation makes
# them: by every build of the program, so that a folder removed comes back.
function(project_program_folders target)
    set(commands "")
    foreach(folder IN LISTS ARGN)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/bin/${folder}")
    endforeach()
    add_custom_target(${target}_program_folders ${commands} VERBATIM)
    add_dependencies(${target} ${target}_program_folders)
endfunction()

# Resource scripts: the preprocessor writes which headers and scripts each
# one includes, so that a changed header rebuilds the resources that use it.
set(CMAKE_RC_COMPILE_OBJECT
    "<CMAKE_RC_COMPILER> -O coff <DEFINES> <INCLUDES> <FLAGS> --preprocessor-arg=-MD --preprocessor-arg=-MF<DEP_FILE> --preprocessor-arg=-MT<OBJECT> <SOURCE> <OBJECT>")

# A compiler cache, when the machine has one (scripts/setup installs it): a
# source whose text, headers and options have not changed since any earlier
# build on this machine takes its object from the cache. Paths count relative
# to the tree, so a fresh clone elsewhere (as CI makes) finds the objects of
# the developer's builds. The precompiled header is a header like any other
# to the cache: it is hashed (once per file, through the inode cache), and a
# changed one misses.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(compiler_cache ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1 CCACHE_MAXSIZE=12G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${compiler_cache})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${compiler_cache})
endif()

# Precompiled system headers. Nearly every source parses windows.h (with
# the compiler's intrinsics headers it pulls in) and the standard library,
# the tests GoogleTest as well: some 200,000 lines, a third of a source's
# compile time or more. They are parsed once per build and kind of target,
# and shared through REUSE_FROM.
option(PRECOMPILE_SYSTEM_HEADERS "Share precompiled system headers between targets" ON)
set(PROJECT_SYSTEM_HEADERS <windows.h> <commctrl.h> <commdlg.h> <algorithm> <cmath> <cstdio> <cstdlib>
    <cstring> <functional> <map> <memory> <set> <string> <vector>)

# The targets made in `dir` and below it.
function(project_targets_below dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        project_targets_below("${subdir}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every folder has made its targets. A precompiled header is
# valid only for compiles with the same options and the same system macros
# (reserved names such as __USE_MINGW_ANSI_STDIO). Targets and sources with
# compile options of their own (the float kernels', which define the maths
# functions <cmath> declares) parse their headers themselves; the other C++
# targets of this tree are grouped by their system macros and by whether
# they are test programs (which add GoogleTest), and each group shares the
# header of a small target made alike.
function(project_share_precompiled_headers)
    if(NOT PRECOMPILE_SYSTEM_HEADERS)
        return()
    endif()
    set(precompiled_source "${CMAKE_BINARY_DIR}/precompiled_headers.cpp")
    if(NOT EXISTS "${precompiled_source}")
        file(WRITE "${precompiled_source}" "")
    endif()
    get_directory_property(directory_options DIRECTORY "${CMAKE_SOURCE_DIR}" COMPILE_OPTIONS)
    project_targets_below("${CMAKE_SOURCE_DIR}" targets)
    set(groups "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        get_target_property(options ${target} COMPILE_OPTIONS)
        string(FIND "${source_dir}/" "${CMAKE_SOURCE_DIR}/" ours)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$" OR NOT ours EQUAL 0
           OR NOT "${sources}" MATCHES "\\.cpp(;|$)" OR (options AND NOT "${options}" STREQUAL "${directory_options}"))
            continue()
        endif()
        foreach(source IN LISTS sources)
            get_property(source_options SOURCE "${source}" DIRECTORY "${source_dir}" PROPERTY COMPILE_OPTIONS)
            if(source_options)
                set_property(SOURCE "${source}" DIRECTORY "${source_dir}" PROPERTY SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
        get_target_property(test_program ${target} PROJECT_TEST_PROGRAM)
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        set(system_macros "")
        foreach(definition IN LISTS definitions)
            if(definition MATCHES "^_")
                list(APPEND system_macros "${definition}")
            endif()
        endforeach()
        string(JOIN " " group "${test_program}" ${system_macros})
        list(FIND groups "${group}" index)
        if(index EQUAL -1)
            list(LENGTH groups index)
            list(APPEND groups "${group}")
            set(headers "")
            foreach(header IN LISTS PROJECT_SYSTEM_HEADERS)
                list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
            endforeach()
            add_library(precompiled_headers_${index} OBJECT "${precompiled_source}")
            target_compile_definitions(precompiled_headers_${index} PRIVATE ${system_macros})
            if(test_program)
                target_link_libraries(precompiled_headers_${index} PRIVATE gtest)
                list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h>>")
            endif()
            target_precompile_headers(precompiled_headers_${index} PRIVATE ${headers})
        endif()
        target_precompile_headers(${target} REUSE_FROM precompiled_headers_${index})
    endforeach()
endfunction()
