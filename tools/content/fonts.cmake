# Fonts: font1.fgf-font3.fgf (the program's texts) and QLB1.FGF-QLB3.FGF (the
# drawing studio's text tool), rendered with FreeType from Debian's font
# packages by tools/fgfmake as data/fonts.txt says (format: docs/fgf.md).
# Included by data/CMakeLists.txt. A sample sheet goes to review/fonts.png.
set(QLB_CONTENT_FONTS ON)
set(_fonts font1.fgf font2.fgf font3.fgf QLB1.FGF QLB2.FGF QLB3.FGF)
list(TRANSFORM _fonts PREPEND ${RUN}/ OUTPUT_VARIABLE _font_outputs)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/review)
add_custom_command(OUTPUT ${_font_outputs} ${CMAKE_BINARY_DIR}/review/fonts.png
  COMMAND ${PY} ${CT}/mkfonts.py --fgfmake $<TARGET_FILE:fgfmake> --list ${DATA}/fonts.txt --hover ${DATA}/hovertexts.txt --run ${RUN} --sheet ${CMAKE_BINARY_DIR}/review/fonts.png
  DEPENDS fgfmake ${CT}/mkfonts.py ${DATA}/fonts.txt ${DATA}/hovertexts.txt
  COMMENT "Rendering the fonts" VERBATIM)
list(APPEND CONTENT_OUTPUTS ${_font_outputs})
