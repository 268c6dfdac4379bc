# Shared compile settings for every OXAPoker target.
function(oxa_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "oxapoker")
    oxa_light_debug_info(${target})
  endif()
  if(OXA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Line tables only: enough for a backtrace with file and line, a fraction of full debug
# information to compile, link and keep. Every executable but the application gets it: a
# failing test or tool needs its backtrace, and the libraries keep full information.
function(oxa_light_debug_info target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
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
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  oxa_apply_warnings(${target})
endfunction()

# One GoogleTest executable per layer, every test file below the folder.
function(oxa_layer_tests target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} "${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  oxa_apply_warnings(${target})
  # GoogleTest and the JSON library weigh the most in every test file; parsed once here.
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <string> <vector> <optional> <map>
    <unordered_map> <variant> <functional> <memory> <algorithm> <filesystem>)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
