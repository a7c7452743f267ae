# Builds the sprite .bmp and icon .ico files from the grids in art/ with tools/art's larko_art, and the
# contact-sheet target that renders them for review. Included from saver/res/CMakeLists.txt.
set(LARKO_ART_GRID_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(LARKO_ART_OUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/art)

set(larko_art_outputs)
foreach(n RANGE 1001 1016)
  list(APPEND larko_art_outputs ${LARKO_ART_OUT_DIR}/sprite_${n}.bmp)
endforeach()
foreach(n 206 207 205 100)
  list(APPEND larko_art_outputs ${LARKO_ART_OUT_DIR}/icon_${n}.ico)
endforeach()
file(GLOB larko_art_grids CONFIGURE_DEPENDS ${LARKO_ART_GRID_DIR}/*.txt)

add_custom_command(
  OUTPUT ${larko_art_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LARKO_ART_OUT_DIR}
  COMMAND larko_art build ${LARKO_ART_GRID_DIR} ${LARKO_ART_OUT_DIR}
  DEPENDS larko_art ${larko_art_grids}
  COMMENT "Making the sprites and icons from their grids"
  VERBATIM)
add_custom_target(larko_art_files DEPENDS ${larko_art_outputs})

add_custom_target(contact-sheet
  COMMAND larko_art contact-sheet ${LARKO_ART_GRID_DIR} ${CMAKE_BINARY_DIR}/contact-sheet.png
  COMMAND larko_art mock ${LARKO_ART_GRID_DIR} ${CMAKE_BINARY_DIR}/art-mock.png
  DEPENDS larko_art ${larko_art_grids}
  COMMENT "Rendering contact-sheet.png and art-mock.png"
  VERBATIM)

# For larko_add_resources of the programs (saver/CMakeLists.txt) and, through the cache, of the tests.
set(LARKO_ART_RC_ARGS DEPENDS ${larko_art_outputs} larko_art_files INCLUDE ${LARKO_ART_OUT_DIR})
set(LARKO_ART_RC_ARGS ${LARKO_ART_RC_ARGS} PARENT_SCOPE)
set(LARKO_ART_RC_ARGS_GLOBAL ${LARKO_ART_RC_ARGS} CACHE INTERNAL "larko_add_resources arguments for art.rc")
set(LARKO_ART_OUT_DIR_GLOBAL ${LARKO_ART_OUT_DIR} CACHE INTERNAL "Where the generated sprites and icons are")
