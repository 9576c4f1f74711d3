# GoogleTest built from Debian's sources with the cross compiler, and wine64
# as ctest's emulator, in a prefix of the build's own so that no test
# touches the user's ~/.wine.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

find_program(FERNWINK_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
find_program(FERNWINK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
set(FERNWINK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# Wine takes its ANSI code page from the locale variables (LC_ALL=ru_RU
# gives 1251) and its Linux file names' encoding from the C library's
# locale: pinned to C.UTF-8, which every Debian system has, the tests see
# Windows-1252, the core's code page, and UTF-8 names, whatever the
# user's locale.
set(FERNWINK_WINE_ENV WINEPREFIX=${FERNWINK_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    LANG=C.UTF-8 LC_ALL=C.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${FERNWINK_WINE_ENV} ${FERNWINK_WINE})

# The Linux build whose tools the Windows tests use as peers (the simulated
# phone, the Linux scenario runner's transcripts); ./test passes it.
set(FERNWINK_HOST_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The Linux build folder of the same sources, for the Windows tests' Linux peers")

# The prefix is made at build time, so that the test discovery (which runs
# each test program under wine when ctest starts) finds it ready, and again
# by the first test of every run (the fixture `wine_prefix`), so that a
# prefix removed since the build is made before any test uses it.
set(FERNWINK_MAKE_WINE_PREFIX ${CMAKE_SOURCE_DIR}/cmake/make-wine-prefix.sh
    ${FERNWINK_WINE} ${FERNWINK_WINESERVER} ${FERNWINK_WINEPREFIX})
add_custom_command(OUTPUT ${FERNWINK_WINEPREFIX}/.fernwink-ready
  COMMAND ${FERNWINK_MAKE_WINE_PREFIX}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make-wine-prefix.sh
  COMMENT "Making the wine prefix of the tests")
add_custom_target(fernwink_wine_prefix ALL DEPENDS ${FERNWINK_WINEPREFIX}/.fernwink-ready)
add_test(NAME wine.prefix COMMAND ${FERNWINK_MAKE_WINE_PREFIX})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# Marks every plain test of the calling directory (add_test) as needing the
# prefix, once that directory's CMakeLists.txt has been read.
function(fernwink_tests_need_wine_prefix)
  get_property(deferred DIRECTORY PROPERTY FERNWINK_WINE_PREFIX_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY FERNWINK_WINE_PREFIX_DEFERRED TRUE)
    cmake_language(DEFER CALL _fernwink_mark_wine_tests)
  endif()
endfunction()

function(_fernwink_mark_wine_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests wine.prefix)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()

# Every GoogleTest program of the Windows build needs the prefix: the
# discovered tests get the fixture here, so that the CMakeLists.txt shared
# with the Linux build stay as they are. A call that names fixtures of its
# own must name wine_prefix among them.
function(gtest_discover_tests target)
  cmake_parse_arguments(GIVEN "" "" "PROPERTIES" ${ARGN})
  if(NOT "FIXTURES_REQUIRED" IN_LIST GIVEN_PROPERTIES)
    list(APPEND ARGN PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
  if(NOT "DISCOVERY_TIMEOUT" IN_LIST ARGN)
    # A wine start takes a second or two; a prefix removed since the build
    # is made by the first discovery, which takes far longer.
    list(APPEND ARGN DISCOVERY_TIMEOUT 120)
  endif()
  _gtest_discover_tests(${target} ${ARGN})
  fernwink_tests_need_wine_prefix()
endfunction()

# The first start of wine makes its prefix, which takes longer than the
# discovery's time-out at build time: list the tests when ctest runs them.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The tests that open windows run on one X display of the run's own, in one
# wine prefix of their own (cmake/wine-display.sh): the prefix's desktop
# process keeps the display of the program that started it, so no program
# without that display may run in it. The fixture `wine_display` starts
# the display and ends it with the prefix's processes. The prefix is made at
# build time like the other, so that listing the tests finds it ready.
set(FERNWINK_WINE_DISPLAY_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-display)
set(FERNWINK_WINE_DISPLAY /bin/sh ${CMAKE_SOURCE_DIR}/cmake/wine-display.sh ${FERNWINK_WINE} ${FERNWINK_WINESERVER}
    ${FERNWINK_WINE_DISPLAY_PREFIX} ${CMAKE_BINARY_DIR}/wine-display)
add_custom_command(OUTPUT ${FERNWINK_WINE_DISPLAY_PREFIX}/.fernwink-ready
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/make-wine-prefix.sh ${FERNWINK_WINE} ${FERNWINK_WINESERVER}
          ${FERNWINK_WINE_DISPLAY_PREFIX}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make-wine-prefix.sh
  COMMENT "Making the wine prefix of the tests with windows")
add_custom_target(fernwink_wine_display_prefix ALL DEPENDS ${FERNWINK_WINE_DISPLAY_PREFIX}/.fernwink-ready)
add_test(NAME wine.display.start COMMAND ${FERNWINK_WINE_DISPLAY} start 1280x1024)
add_test(NAME wine.display.stop COMMAND ${FERNWINK_WINE_DISPLAY} stop)
set_tests_properties(wine.display.start PROPERTIES FIXTURES_SETUP wine_display TIMEOUT 120)
set_tests_properties(wine.display.stop PROPERTIES FIXTURES_CLEANUP wine_display TIMEOUT 60)

# The properties of a test on that display. EXCLUSIVE: the test needs the
# keyboard focus, the pointer or the whole screen, which any window of a
# test beside it could take, so it runs with no test beside it.
function(_fernwink_wine_display_properties out exclusive timeout)
  set(properties FIXTURES_REQUIRED wine_display TIMEOUT ${timeout})
  if(exclusive)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

# A GoogleTest program's cases on the display, each a test:
#   fernwink_wine_display_tests(target [PREFIX name.] [EXCLUSIVE] [TIMEOUT s])
# A box left open by a failure ends the case at the time-out.
function(fernwink_wine_display_tests target)
  cmake_parse_arguments(ARG "EXCLUSIVE" "PREFIX;TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${FERNWINK_WINE_DISPLAY} run ${FERNWINK_WINE})
  _fernwink_wine_display_properties(properties "${ARG_EXCLUSIVE}" ${ARG_TIMEOUT})
  set(prefix)
  if(ARG_PREFIX)
    set(prefix TEST_PREFIX ${ARG_PREFIX})
  endif()
  gtest_discover_tests(${target} ${prefix} PROPERTIES ${properties})
endfunction()

# A plain test on the display; COMMAND runs with DISPLAY and WINEPREFIX set,
# wine named by ${FERNWINK_WINE}. ALONE WxH: on a display of its own of that
# size, with no test beside it (cmake/wine-display.sh).
#   fernwink_wine_display_test(NAME name [EXCLUSIVE] [ALONE WxH] [TIMEOUT s] COMMAND ...)
function(fernwink_wine_display_test)
  cmake_parse_arguments(ARG "EXCLUSIVE" "NAME;ALONE;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_ALONE)
    add_test(NAME ${ARG_NAME} COMMAND ${FERNWINK_WINE_DISPLAY} alone ${ARG_ALONE} ${ARG_COMMAND})
    set(ARG_EXCLUSIVE TRUE)
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${FERNWINK_WINE_DISPLAY} run ${ARG_COMMAND})
  endif()
  _fernwink_wine_display_properties(properties "${ARG_EXCLUSIVE}" ${ARG_TIMEOUT})
  set_tests_properties(${ARG_NAME} PROPERTIES ${properties})
endfunction()

# A test program under wine in a locale of a given language: wine takes its
# ANSI code page from the locale variables (ru_RU: 1251, de_DE: 1252), and
# the C library's locale, compiled with localedef into the build, keeps
# Linux file names UTF-8. Each locale has a prefix and a display of its
# own (cmake/wine-display.sh `alone`): wine rewrites a prefix's regional
# settings for the locale of the program it starts, which must not reach
# the tests of another locale.
#   fernwink_wine_locale_test(NAME name LOCALE ru_RU.UTF-8 [TIMEOUT s] COMMAND program.exe args...)
find_program(FERNWINK_LOCALEDEF localedef REQUIRED)
function(fernwink_wine_locale_test)
  cmake_parse_arguments(ARG "" "NAME;LOCALE;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(folder ${CMAKE_BINARY_DIR}/locales)
  string(REGEX MATCH "^[^.]+" language ${ARG_LOCALE})
  string(REGEX REPLACE "^[^.]+\\.?" "" charmap ${ARG_LOCALE})
  if(NOT charmap)
    set(charmap UTF-8)
  endif()
  if(NOT TARGET fernwink_locale_${ARG_LOCALE})
    add_custom_command(OUTPUT ${folder}/${ARG_LOCALE}/LC_CTYPE
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${FERNWINK_LOCALEDEF} -i ${language} -f ${charmap} ${folder}/${ARG_LOCALE}
      COMMENT "Compiling the locale ${ARG_LOCALE} for the tests")
    add_custom_target(fernwink_locale_${ARG_LOCALE} ALL DEPENDS ${folder}/${ARG_LOCALE}/LC_CTYPE)
  endif()
  set(prefix ${CMAKE_BINARY_DIR}/wineprefix-${language})
  add_test(NAME ${ARG_NAME}
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/cmake/wine-display.sh ${FERNWINK_WINE} ${FERNWINK_WINESERVER} ${prefix}
            ${CMAKE_BINARY_DIR}/wine-display-${language} alone 1024x768
            ${CMAKE_COMMAND} -E env LOCPATH=${folder} LANG=${ARG_LOCALE} LC_ALL=${ARG_LOCALE}
            ${FERNWINK_WINE} ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} RESOURCE_LOCK wineprefix-${language})
endfunction()
