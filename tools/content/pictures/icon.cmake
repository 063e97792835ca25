# The window's icon, written beside the program in the working directory (it
# is not a picture of the resource file).
add_custom_command(OUTPUT ${RUN}/qlb.bmp
  COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/mkicon.py --out ${RUN}/qlb.bmp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mkicon.py ${CMAKE_CURRENT_LIST_DIR}/art.py
  COMMENT "Drawing the window icon" VERBATIM)
list(APPEND CONTENT_OUTPUTS ${RUN}/qlb.bmp)
