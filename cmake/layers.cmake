# Each library exports only its own folder of headers: a staged include
# directory per library holds a link to that folder alone, so an include
# across the layers the wrong way does not build. The include spellings stay
# "layer/file.h".
function(korvan_layer_headers target folder)
  set(stage ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${stage}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${stage}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${stage}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${stage})
endfunction()
