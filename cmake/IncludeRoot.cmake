# An include root that holds a link to one folder alone: the folder's
# headers are included by its name ("text/Bytes.h"), and nothing beside
# it can be named through that root, so that a library reaches only the
# folders it links.
function(fernwink_include_root target scope folder)
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
