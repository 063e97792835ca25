# The games' pictures: tic-tac-toe's board, guide and wand; concentration's cards, background and walker.
# "clear" holds tic-tac-toe's marks, the fruit game's sprites and the studio's wiping figure: mkgames2.py draws it.
qlb_pictures(SCRIPT mkgames.py
  OUTPUTS tictac.jpg ddanim2.bmp ttt_wand.bmp cards.bmp conback.jpg dinokid.bmp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art.py ${CMAKE_CURRENT_LIST_DIR}/dinoart.py
          ${CMAKE_CURRENT_LIST_DIR}/gamepics.py ${CMAKE_CURRENT_LIST_DIR}/layout.py)
