# GoogleTest built from Debian's sources with the cross compiler, and wine64
# as ctest's emulator, in a prefix of the build's own so that no test
# touches the user's ~/.wine.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

find_program(FERNWINK_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(FERNWINK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_COMMAND} -E env WINEPREFIX=${FERNWINK_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  ${FERNWINK_WINE})

# The first start of wine makes its prefix, which takes longer than the
# discovery's time-out at build time: list the tests when ctest runs them.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
