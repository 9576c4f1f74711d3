# Compiles one case of a source file and checks the outcome: with EXPECT
# empty it must compile, else it must fail with a message matching EXPECT.
# Called as cmake -DCOMPILER=... -DSOURCE=... -DCASE=... -DINCLUDES=a;b
# -DEXPECT=regex -P CompileCase.cmake
set(flags -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wconversion -DCASE_${CASE})
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "case ${CASE} should compile cleanly:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "case ${CASE} compiled, but must not")
elseif(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "case ${CASE} failed, but not with \"${EXPECT}\":\n${out}")
endif()
