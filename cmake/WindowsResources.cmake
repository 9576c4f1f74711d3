# Every executable of the Windows build carries a manifest and a version
# resource, linked in from a resource script of its own: the manifest
# declares it aware of each monitor's DPI (it lays its windows out in
# scaled units itself, and Windows leaves it unstretched), asks for the
# common controls 6 (visual styles; harmless in a console tool), names the
# Windows versions it was made for (7 to 11, so that none of them runs it in
# a compatibility mode) and runs it with the rights of whoever starts it.
# The version resource names the product, its version, the program and the
# publisher. The programs the installer ships have their descriptions
# here; test programs are described by their target's name.
# tests/resources reads all of it back from the built files.

set(FERNWINK_PUBLISHER "The Fernwink developers" CACHE STRING
    "The publisher the Windows programs' version resource and the uninstall entry name")

set(FERNWINK_PROGRAM_DESCRIPTIONS
    fernwink "Fernwink: a phone on a serial port as the remote control of the PC"
    fernwink-kmap "Fernwink KeyMap files as text and back"
    fernwink-scenario "Fernwink's logic run headless from a scenario script")

function(fernwink_program_description target out)
  list(FIND FERNWINK_PROGRAM_DESCRIPTIONS ${target} at)
  if(at EQUAL -1)
    set(${out} "Fernwink test program ${target}" PARENT_SCOPE)
  else()
    math(EXPR at "${at} + 1")
    list(GET FERNWINK_PROGRAM_DESCRIPTIONS ${at} description)
    set(${out} "${description}" PARENT_SCOPE)
  endif()
endfunction()

function(_fernwink_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A string literal of a resource script doubles its quotes.
function(_fernwink_rc_text text out)
  string(REPLACE "\"" "\"\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_fernwink_add_resources target)
  set(folder ${CMAKE_BINARY_DIR}/resources)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(FW_NAME ${output_name})
  set(FW_FILE ${output_name}.exe)
  set(parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  set(numbers)
  foreach(part IN LISTS parts)
    if(part STREQUAL "")
      set(part 0)
    endif()
    list(APPEND numbers ${part})
  endforeach()
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "." FW_VERSION4)
  list(JOIN numbers "," FW_VERSION_COMMAS)
  fernwink_program_description(${target} description)
  _fernwink_xml_text("${description}" FW_DESCRIPTION_XML)
  _fernwink_rc_text("${description}" FW_DESCRIPTION_RC)
  _fernwink_rc_text("${FERNWINK_PUBLISHER}" FW_PUBLISHER_RC)
  set(FW_MANIFEST ${folder}/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.manifest.in ${FW_MANIFEST} @ONLY)
  file(MD5 ${FW_MANIFEST} FW_MANIFEST_MD5)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${folder}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  set_property(GLOBAL APPEND_STRING PROPERTY FERNWINK_RESOURCE_LIST "$<TARGET_FILE:${target}>\t${description}\n")
endfunction()

function(_fernwink_executables directory out)
  set(found)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    _fernwink_executables(${folder} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Once every folder is read: each executable, and the list of them with
# their descriptions that the test reads (resources/programs.txt).
function(_fernwink_resources_for_all)
  _fernwink_executables(${CMAKE_SOURCE_DIR} executables)
  foreach(target IN LISTS executables)
    _fernwink_add_resources(${target})
  endforeach()
  get_property(list GLOBAL PROPERTY FERNWINK_RESOURCE_LIST)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/resources/programs.txt CONTENT "${list}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _fernwink_resources_for_all)
