# Build rules shared by every folder.
#
# pb_library(NAME DIR DEPENDS libs...): a static library of every .cpp below DIR
# except files named main_*.cpp; each main_NAME.cpp becomes the program NAME in
# build/bin, linked against the library. Folders add files without touching CMake.
#
# pb_tests(NAME DIR DEPENDS libs...): one GoogleTest binary of every *_test.cpp
# below DIR (discovered by CTest); other .cpp files there are test helpers, and
# main_NAME.cpp files become test-only programs in build/bin.

function(pb_programs dir lib)
  file(GLOB_RECURSE mains CONFIGURE_DEPENDS ${dir}/main_*.cpp)
  foreach(m ${mains})
    get_filename_component(stem ${m} NAME_WE)
    string(REGEX REPLACE "^main_" "" prog ${stem})
    add_executable(${prog} ${m})
    target_link_libraries(${prog} PRIVATE ${lib})
    set_target_properties(${prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PB_BIN_DIR})
    set_property(GLOBAL APPEND PROPERTY PB_ALL_PROGRAMS ${prog})
  endforeach()
endfunction()

function(pb_library name dir)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main_[^/]*\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPENDS})
  pb_programs(${dir} ${name})
endfunction()

function(pb_tests name dir)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER helpers EXCLUDE REGEX "(_test|/main_[^/]*)\\.cpp$")
  set(helper_lib "")
  if(helpers)
    add_library(${name}_support STATIC ${helpers})
    target_include_directories(${name}_support PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_support PUBLIC ${A_DEPENDS} GTest::gtest)
    set(helper_lib ${name}_support)
  endif()
  if(tests)
    add_executable(${name} ${tests})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${helper_lib} ${A_DEPENDS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
      PB_BIN_DIR="${PB_BIN_DIR}" PB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # NO_PRETTY_VALUES: a test is named by its case name (or index) alone,
    # without the printed bytes of its parameter, so ctest's lines stay short.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "PB_BIN_DIR=${PB_BIN_DIR}")
  endif()
  if(helpers)
    pb_programs(${dir} ${name}_support)
  else()
    pb_programs(${dir} "${A_DEPENDS}")
  endif()
endfunction()
