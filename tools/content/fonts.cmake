# Fonts: font1.fgf-font3.fgf (the program's texts) and QLB1.FGF-QLB3.FGF (the
# drawing studio's text tool), rendered from Debian's font packages by
# tools/fgfmake as data/fonts.txt says. Included by data/CMakeLists.txt; built
# only once the fgfmake tool is part of the build.
set(QLB_CONTENT_FONTS OFF)
if(TARGET fgfmake)
  set(QLB_CONTENT_FONTS ON)
  set(_fonts font1.fgf font2.fgf font3.fgf QLB1.FGF QLB2.FGF QLB3.FGF)
  list(TRANSFORM _fonts PREPEND ${RUN}/ OUTPUT_VARIABLE _font_outputs)
  add_custom_command(OUTPUT ${_font_outputs}
    COMMAND ${PY} ${CT}/mkfonts.py --fgfmake $<TARGET_FILE:fgfmake> --list ${DATA}/fonts.txt --run ${RUN}
    DEPENDS fgfmake ${CT}/mkfonts.py ${DATA}/fonts.txt
    COMMENT "Rendering the fonts" VERBATIM)
  list(APPEND CONTENT_OUTPUTS ${_font_outputs})
endif()
