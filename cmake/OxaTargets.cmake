# Shared compile settings for every OXAPoker target.
function(oxa_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "oxapoker")
    oxa_light_debug_info(${target})
  endif()
  if(OXA_WERROR)
    # GCC's guess that a value may be used uninitialised follows its inlining, which changes
    # with the files a batch holds (a std::optional inside a std::variant, for one): the guess
    # stays a warning and fails no build.
    target_compile_options(${target} PRIVATE -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-error=maybe-uninitialized>)
  endif()
endfunction()

# Line tables only: enough for a backtrace with file and line, a fraction of full debug
# information to compile, link and keep. Every executable but the application gets it: a
# failing test or tool needs its backtrace, and the libraries keep full information (but with
# OXA_LINE_TABLES_ONLY). A folder whose programs need none sets oxa_executable_debug_info to -g0.
function(oxa_light_debug_info target)
  if(NOT oxa_executable_debug_info)
    set(oxa_executable_debug_info -g1)
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:${oxa_executable_debug_info}>)
endfunction()

# A layer library built from every source below its folder, so that adding a
# component is adding its files.
function(oxa_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    # A layer with nothing in it yet still links, so the targets above it need not care.
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${target} STATIC ${sources})
  oxa_layer_include_root(${target} ${folder})
  oxa_apply_warnings(${target})
endfunction()

# The layers, lowest first: a layer's files may include its own and those below it.
set(oxa_layers support domain application infrastructure app)

# Gives a layer's target an include folder that holds its own layer and those below it (links
# to the folders under src/), so an include of a higher layer fails to compile instead of
# building by habit. Its users get it too, beside their own.
function(oxa_layer_include_root target layer)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${layer}")
  list(FIND oxa_layers ${layer} top)
  if(top LESS 0)
    message(FATAL_ERROR "${layer} is not a layer")
  endif()
  file(MAKE_DIRECTORY "${root}")
  foreach(index RANGE ${top})
    list(GET oxa_layers ${index} below)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${below}" "${root}/${below}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# Moves the given sources of a target to the end of its sources, where they are batched among
# themselves: the batches of the rest keep their files (and ccache keeps hitting) when these
# change, yet they are not each compiled alone, which costs a file's whole share of the
# heavy headers again (a Qt test file alone takes as long as a batch of sixteen).
function(oxa_batch_last target)
  get_target_property(sources ${target} SOURCES)
  set(last "")
  foreach(source IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    if(source IN_LIST sources)
      list(REMOVE_ITEM sources "${source}")
      list(APPEND last "${source}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES SOURCES "${sources};${last}")
endfunction()

# Precompiled headers for builds file by file only. A precompiled header embeds the checkout's
# absolute paths, so every file compiled with one missed the compiler cache in any other clone
# folder (which is what continuous integration builds); in batches the heavy headers are parsed
# once per batch anyway.
function(oxa_precompile_headers target)
  if(NOT OXA_UNITY_BUILD)
    target_precompile_headers(${target} ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per layer, every test file below the folder, linked to the rest of
# the arguments. SHARDS n runs it as n ctest tests, each a GoogleTest shard of the cases: a
# process per case cost more in start-up than the cases themselves, and shards still spread the
# slow cases over the cores.
function(oxa_layer_tests target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHARDS" "")
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} "${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${arg_UNPARSED_ARGUMENTS})
  oxa_apply_warnings(${target})
  # GoogleTest and the JSON library weigh the most in every test file; parsed once here.
  oxa_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <string> <vector> <optional> <map>
    <unordered_map> <variant> <functional> <memory> <algorithm> <filesystem>)
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.shard-${shard} COMMAND ${target})
    set_tests_properties(${target}.shard-${shard} PROPERTIES TIMEOUT 600
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
