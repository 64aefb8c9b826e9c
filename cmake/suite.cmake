# Build conventions shared by every folder of the suite.
#
#   SUITE_WINDOWS  the cross build: Windows libraries, programs and their tests
#   SUITE_NATIVE   the host build of the code that needs no Windows API
#   SUITE_FUZZ     the libFuzzer build (host clang)

if(WIN32)
  set(SUITE_WINDOWS ON)
  set(SUITE_NATIVE OFF)
else()
  set(SUITE_WINDOWS OFF)
  set(SUITE_NATIVE ON)
endif()

set(SUITE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_compile_options(-Wall -Wextra)

if(SUITE_WINDOWS)
  # SSE arithmetic so that the PE build rounds exactly like the native one;
  # x87 excess precision can flip half-way cases.
  add_compile_options(-msse2 -mfpmath=sse)
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 STRICT)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Test executables run through the Wine runner, with this build tree's own
  # prefix and display.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUITE_ROOT}/tools/wine-run;--state;${CMAKE_BINARY_DIR}/wine)
elseif(SUITE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -g -O1)
  add_link_options(-fsanitize=address,undefined)
else()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# suite_test(<name> SOURCES ... [LIBS ...] [FRESH_PREFIX] [TIMEOUT s] [MODEM replies] [EXES target ...])
# A GoogleTest executable registered as one ctest test. In the cross build it
# runs under Wine; FRESH_PREFIX gives it a Wine prefix of its own (for tests
# that write the registry or the user's folders). MODEM (cross build only)
# runs it through platform/testing/modemport.py: a fresh prefix whose COM
# port leads to a fake modem answering from the replies file (relative to
# the current source folder); platform/testing/fakemodem.h tells the test
# which port it is. EXES names executables the test starts (a program under
# test, a helper window): they are built first, and SUITE_EXE_<TARGET> (upper
# case, '-' as '_') holds each one's path for wintest::ProgramUnderTest.
function(suite_test name)
  if(SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "FRESH_PREFIX" "TIMEOUT;MODEM" "SOURCES;LIBS;EXES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(SUITE_WINDOWS)
    # GoogleTest's main, plus a watch that fails a test whose dialog nobody
    # answers instead of letting it hang (platform/testing/testmain.cpp).
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock suite_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  foreach(exe ${T_EXES})
    add_dependencies(${name} ${exe})
    string(TOUPPER ${exe} macro)
    string(REPLACE "-" "_" macro ${macro})
    target_compile_definitions(${name} PRIVATE SUITE_EXE_${macro}="$<TARGET_FILE:${exe}>")
  endforeach()
  if(T_MODEM AND SUITE_WINDOWS)
    find_program(SUITE_PYTHON3 python3 REQUIRED)
    add_test(NAME ${name} COMMAND ${SUITE_PYTHON3} ${SUITE_ROOT}/platform/testing/modemport.py
      --replies ${CMAKE_CURRENT_SOURCE_DIR}/${T_MODEM} -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_FRESH_PREFIX AND SUITE_WINDOWS)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SUITE_WINE_FRESH=1")
  endif()
endfunction()

# suite_fuzz(<name> SOURCES ... [LIBS ...] [SECONDS n])
# A libFuzzer target, registered as a ctest test that fuzzes for a bounded time.
function(suite_fuzz name)
  if(NOT SUITE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(EXISTS ${seeds})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${corpus} ${seeds})
  else()
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${corpus})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# suite_program(<name> SOURCES ... LIBS ...)
# The thin main of a deliverable: a windowed executable.
# In the cross build the executable ships without its debug information,
# which is most of its size and slows its start under Wine: it goes to
# <name>.exe.debug beside it, which gdb finds by the link left in the exe.
function(suite_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} WIN32 ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(SUITE_WINDOWS)
    set(exe $<TARGET_FILE:${name}>)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${exe} ${exe}.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${exe}.debug ${exe}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>
      VERBATIM)
  endif()
endfunction()
