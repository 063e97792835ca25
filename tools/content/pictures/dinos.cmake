# The dinosaurs: walking frames and bones, portraits, skeleton outlines.
set(_dinos)
foreach(n RANGE 1 8)
  list(APPEND _dinos dino${n}.bmp Dino${n}.jpg)
endforeach()
qlb_pictures(SCRIPT mkdinos.py
  OUTPUTS ${_dinos} digdinos.bmp
  DEPENDS ${DATA}/dinosaurs.json ${CT}/dinogeom.py ${CMAKE_CURRENT_LIST_DIR}/art.py
          ${CMAKE_CURRENT_LIST_DIR}/dinoart.py)
