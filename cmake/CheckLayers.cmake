# Fails when a source file of one folder includes a header of a folder it must not reach.
# Run as a build step: cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P CheckLayers.cmake
#
# The model is layered so that each folder only reaches downward:
#   events    what the model tells the screens (header only)
#   items     item kinds, the registry, recipes, the inventory's data
#   stations  the stations' records and their slot lists
#   world     blocks, chunks, regions, generation, the level; entities live in it
#   entities  what moves in the level; the level runs them and they act on it
#   player    the player, the camera, the block cursor, what using an item does
#   states    screens (above the whole model)
# world and entities call each other (the level owns the entity list and runs it; an entity acts
# on the level it lives in), so they are built as one library; every other edge goes one way.
set(ALLOWED_engine   "engine")
set(ALLOWED_events   "events")
set(ALLOWED_items    "engine;events;items")
set(ALLOWED_stations "engine;events;items;stations")
set(ALLOWED_world    "engine;events;items;stations;world;entities")
set(ALLOWED_entities "engine;events;items;stations;world;entities")
set(ALLOWED_player   "engine;events;items;stations;world;entities;player")
set(ALLOWED_states   "engine;events;items;stations;world;entities;player;states")
set(FOLDERS engine events items stations world entities player states)

set(violations "")
foreach(folder ${FOLDERS})
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(f ${files})
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/.*" "\\1" target "${line}")
            list(FIND FOLDERS "${target}" known)
            list(FIND ALLOWED_${folder} "${target}" allowed)
            if(known GREATER -1 AND allowed EQUAL -1)
                file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
                string(STRIP "${line}" line)
                string(APPEND violations "  ${rel}: ${line} (${folder} must not reach ${target})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes that break the layers:\n${violations}")
endif()
if(STAMP)
    file(WRITE "${STAMP}" "")
endif()
