# Picture generators. Each generator is a script in this directory with a
# companion <name>.cmake that calls qlb_pictures() once per run of the script:
#
#   qlb_pictures(SCRIPT mkdinos.py OUTPUTS dino1.bmp Dino1.jpg ... DEPENDS ${DATA}/dinosaurs.json)
#
# The script is run as `python3 SCRIPT --data <data dir> --out <picture dir>`
# and must write exactly the OUTPUTS there (picture name plus .bmp/.jpg/.pcx).
# Every picture listed is packed into qlbgraph.rsc (`qlbpic pack`), the ones
# named in data/pictures.order first so that the most used sit in block 0.
set(QLB_PICTURE_DIR ${CMAKE_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${QLB_PICTURE_DIR})
set_property(GLOBAL PROPERTY QLB_PICTURES "")

function(qlb_pictures)
  cmake_parse_arguments(P "" "SCRIPT" "OUTPUTS;DEPENDS" ${ARGN})
  set(outs)
  foreach(o ${P_OUTPUTS})
    list(APPEND outs ${QLB_PICTURE_DIR}/${o})
  endforeach()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/${P_SCRIPT} --data ${DATA} --out ${QLB_PICTURE_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${P_SCRIPT} ${P_DEPENDS}
    COMMENT "Drawing ${P_SCRIPT}" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QLB_PICTURES ${outs})
endfunction()

file(GLOB _picture_generators CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cmake)
list(REMOVE_ITEM _picture_generators ${CMAKE_CURRENT_LIST_FILE})
foreach(g ${_picture_generators})
  include(${g})
endforeach()

get_property(_pictures GLOBAL PROPERTY QLB_PICTURES)
set(QLB_CONTENT_PICTURES OFF)
if(_pictures AND TARGET qlbpic)
  set(QLB_CONTENT_PICTURES ON)
  add_custom_command(OUTPUT ${RUN}/qlbgraph.rsc
    COMMAND ${QLB_PYTHON} ${CT}/mkpack.py --qlbpic $<TARGET_FILE:qlbpic> --order ${DATA}/pictures.order
            --out ${RUN}/qlbgraph.rsc ${_pictures}
    DEPENDS qlbpic ${CT}/mkpack.py ${DATA}/pictures.order ${_pictures}
    COMMENT "Packing qlbgraph.rsc" VERBATIM)
  list(APPEND CONTENT_OUTPUTS ${RUN}/qlbgraph.rsc)
endif()

# Review aid: every generated picture with its name on one contact sheet.
if(_pictures)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/review)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/review/pictures.png
    COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/mkcontact.py --out ${CMAKE_BINARY_DIR}/review/pictures.png
            ${_pictures}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mkcontact.py ${_pictures}
    COMMENT "Drawing the contact sheet of the pictures" VERBATIM)
  list(APPEND CONTENT_OUTPUTS ${CMAKE_BINARY_DIR}/review/pictures.png)
  # and the core screens put together from them the way the program copies them
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/review/screens.png
    COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/mkscreenshots.py --pictures ${QLB_PICTURE_DIR}
            --out ${CMAKE_BINARY_DIR}/review/screens.png
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mkscreenshots.py ${CMAKE_CURRENT_LIST_DIR}/layout.py ${_pictures}
    COMMENT "Putting the core screens together for review" VERBATIM)
  list(APPEND CONTENT_OUTPUTS ${CMAKE_BINARY_DIR}/review/screens.png)
endif()

# Checks of the built pictures against what the program loads and cuts, and of the checker.
if(QLB_CONTENT_PICTURES)
  add_test(NAME content.pictures
    COMMAND ${QLB_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/check_pictures.py --run ${RUN} --data ${DATA})
  add_test(NAME content.pictures_checker
    COMMAND ${QLB_PYTHON} -B -m unittest -v check_pictures_test check_looks_test
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(content.pictures content.pictures_checker PROPERTIES LABELS content)
endif()
