# The drawing studio's backgrounds, borders and stamps.
qlb_pictures(SCRIPT mkstudio.py
  OUTPUTS back1.jpg back2.jpg drawing.jpg border1.bmp border2.bmp stamp01.bmp stamp02.bmp stamp03.bmp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art.py ${DATA}/stamps.txt ${CT}/contentlists.py)
