# The picture sheets cut at start-up.
set(_art ${CMAKE_CURRENT_LIST_DIR}/art.py ${CMAKE_CURRENT_LIST_DIR}/icons.py
         ${CMAKE_CURRENT_LIST_DIR}/dinoart.py ${CMAKE_CURRENT_LIST_DIR}/layout.py)
qlb_pictures(SCRIPT mksheets.py
  OUTPUTS smllicon.bmp bigicon1.bmp bigicon2.bmp cursors.bmp misc.bmp winanim.bmp ddanim.bmp bigstone.bmp
  DEPENDS ${_art})
