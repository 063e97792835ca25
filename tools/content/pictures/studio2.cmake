# The animation editor's frame and speed strips, the stamps screen's overview
# frame and tabs.
qlb_pictures(SCRIPT mkstudio2.py
  OUTPUTS border.bmp spd_tags.bmp soverlay.bmp sstatus.bmp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art.py)
