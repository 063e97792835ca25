# The museum and the dinosaur digging.
qlb_pictures(SCRIPT mkexplore.py
  OUTPUTS museum.jpg mussprt1.bmp mussprt2.bmp musmtag.bmp digsprte.bmp digback.jpg DigEarth.jpg
  DEPENDS ${DATA}/dinosaurs.json ${CT}/dinogeom.py ${CMAKE_CURRENT_LIST_DIR}/art.py
          ${CMAKE_CURRENT_LIST_DIR}/dinoart.py)
