# The maze's and the fruit game's pictures, and their check.
qlb_pictures(SCRIPT mkgames2.py
  OUTPUTS mazeback.bmp maze.jpg clear.bmp breakout.jpg
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art.py ${CMAKE_CURRENT_LIST_DIR}/dinoart.py ${CMAKE_CURRENT_LIST_DIR}/layout.py
          ${CMAKE_CURRENT_LIST_DIR}/gamecells.py ${CMAKE_CURRENT_LIST_DIR}/gamepics.py)
if(TARGET qlbpic)
  add_test(NAME content.gamepictures
    COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/check_games2.py --run ${RUN})
  set_tests_properties(content.gamepictures PROPERTIES LABELS content)
endif()
