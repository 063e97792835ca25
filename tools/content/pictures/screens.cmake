# The title, the menus, the pop-up panels, the credits, the scores and the help pictures.
set(_help)
foreach(n RANGE 1 13)
  list(APPEND _help help${n}.jpg)
endforeach()
qlb_pictures(SCRIPT mkscreens.py
  OUTPUTS OXL.jpg titlebk.jpg titlsprt.bmp ttlsprt2.bmp mainmenu.jpg mmsprite.bmp
          CREATEBK.jpg PLAYBK.jpg EXPLORBK.jpg mouse.bmp mouse2.bmp credits.jpg scores.jpg ${_help}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art.py ${CMAKE_CURRENT_LIST_DIR}/icons.py
          ${CMAKE_CURRENT_LIST_DIR}/dinoart.py ${CMAKE_CURRENT_LIST_DIR}/layout.py
          ${CMAKE_CURRENT_LIST_DIR}/mksheets.py)
