# The user's guide: docs/guide.md turned into one HTML page at build time,
# and the screenshots it shows, which the test ui.screenshots makes into
# the Linux build's screenshots/ folder. The pictures are the ones the
# guide names as screenshots/NAME.png, read again whenever it changes.
set(FERNWINK_GUIDE_SOURCE ${PROJECT_SOURCE_DIR}/docs/guide.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FERNWINK_GUIDE_SOURCE})
file(STRINGS ${FERNWINK_GUIDE_SOURCE} picture_lines REGEX "\\(screenshots/[a-z0-9-]+\\.png\\)")
set(FERNWINK_GUIDE_PICTURES)
foreach(line IN LISTS picture_lines)
  string(REGEX MATCHALL "screenshots/[a-z0-9-]+\\.png" named "${line}")
  foreach(picture IN LISTS named)
    get_filename_component(name ${picture} NAME)
    list(APPEND FERNWINK_GUIDE_PICTURES ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES FERNWINK_GUIDE_PICTURES)

# `output`, the page, made by Debian's Python (python3-markdown).
function(fernwink_guide_html output)
  add_custom_command(OUTPUT ${output}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/packaging/guide-html.py ${FERNWINK_GUIDE_SOURCE} ${output}
    DEPENDS ${FERNWINK_GUIDE_SOURCE} ${PROJECT_SOURCE_DIR}/packaging/guide-html.py
    COMMENT "The user's guide as HTML" VERBATIM)
  add_custom_target(fernwink_guide ALL DEPENDS ${output})
endfunction()
