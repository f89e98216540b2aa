# Fails when a source file of one folder includes a file of a folder it must not reach.
# Run as a build step: cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckLayers.cmake
# (tests/layers runs it on small trees with planted violations).
#
# The model is layered so that each folder only reaches downward:
#   engine    Torvane: knows nothing of the game
#   events    what the model tells the screens (header only)
#   items     item kinds, the registry, recipes, the inventory's data
#   stations  the stations' records and their slot lists
#   world     the map, chunks, blocks, regions, generation, noise, light
#   entities  what moves in the level; it acts on the level through an EntityHost
#   level     the live world: streaming, editing, drawing, loading and saving, the entities it runs
#   player    the player, the camera, the block cursor, what using an item does
#   states    screens (above the whole model)
# Every edge goes one way: a block hook acts through a BlockHost and an entity through an
# EntityHost, both of which the level implements.
# main.cpp, at the top of src/, is above everything and is not checked.
#
# What is read: every .h, .hpp, .inl, .ipp and .cpp file in the folders above, at any depth.
# Every line `#include "..."`, `#include <...>` or `#include_next <...>`, with any spaces or tabs
# around the `#` (even one inside `#if 0` or a comment), is resolved the way the compiler finds it:
#   - a quoted include is looked up beside the including file first, then under src/;
#   - a bracketed include is looked up under src/ (the game's only include folder; the system's
#     folders hold nothing of the game);
#   - `.` and `..` are folded, so "../player/X.h" from world/ and "../../player/X.h" from
#     world/blocks/ are both player/X.h;
#   - the first place where the file exists counts; an include found nowhere is judged by every
#     place it could be.
# The first folder of the resolved path under src/ is the folder reached. A path whose first
# folder is not one of the list (<vector>, <SFML/...>, <box2d/...>) or that lands outside src/ is
# not the game's and is not judged. An `#include` that names neither a quoted nor a bracketed path
# cannot be judged and is reported, and so is a folder under src/ that is not in the list (nothing
# in it would be read).
#
# The test includes this file with CHECK_LAYERS_FUNCTION_ONLY set and calls check_layers() itself.
cmake_minimum_required(VERSION 3.20)

# A file's text is read with its semicolons and square brackets replaced, so that splitting it into
# a list of lines cannot join or split lines (SEMICOLON, OPEN_BRACKET and CLOSE_BRACKET are set by
# check_layers); `restore` puts them back for the report.
macro(restore var)
    string(REPLACE "${SEMICOLON}" ";" ${var} "${${var}}")
    string(REPLACE "${OPEN_BRACKET}" "[" ${var} "${${var}}")
    string(REPLACE "${CLOSE_BRACKET}" "]" ${var} "${${var}}")
endmacro()

# Appends "<file>:<line>: <text> ..." for the first line of `content` that begins with `text`.
function(report rel content text message)
    set(content "\n${content}")
    string(FIND "${content}" "\n${text}" at)
    set(line_number "?")
    if(at GREATER -1)
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines count)
        math(EXPR line_number "${count} + 1")
    endif()
    string(STRIP "${text}" text)
    restore(text)
    set(violations "${violations}  ${rel}:${line_number}: ${text}  ${message}\n" PARENT_SCOPE)
endfunction()

# Sets `out` to the violations found under `source_dir`, one line each (empty when there is none).
function(check_layers source_dir out)
    get_filename_component(SOURCE_DIR "${source_dir}" ABSOLUTE)
    set(SEMICOLON "<semicolon>")
    set(OPEN_BRACKET "<open-bracket>")
    set(CLOSE_BRACKET "<close-bracket>")
    set(ALLOWED_engine   "engine")
    set(ALLOWED_events   "events")
    set(ALLOWED_items    "engine;events;items")
    set(ALLOWED_stations "engine;events;items;stations")
    set(ALLOWED_world    "engine;events;items;stations;world")
    set(ALLOWED_entities "engine;events;items;stations;world;entities")
    set(ALLOWED_level    "engine;events;items;stations;world;entities;level")
    set(ALLOWED_player   "engine;events;items;stations;world;entities;level;player")
    set(ALLOWED_states   "engine;events;items;stations;world;entities;level;player;states")
    set(FOLDERS engine events items stations world entities level player states)
    set(EXTENSIONS h hpp inl ipp cpp)

    set(violations "")

    # A folder nobody placed in the layers would be read by nobody.
    file(GLOB top LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
    foreach(entry ${top})
        if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
            list(FIND FOLDERS "${entry}" known)
            if(known EQUAL -1)
                string(APPEND violations "  ${entry}/: a folder that is not in the layers"
                                         " (add it to cmake/CheckLayers.cmake)\n")
            endif()
        endif()
    endforeach()

    # Any line that may be an include (it is matched from the start of the line: the earliest
    # place a match can begin), then the lines that are one, then their path.
    set(MAYBE_INCLUDE "[^\n]*#[ \t]*include[^\n]*")
    set(INCLUDE_LINE "^[ \t]*#[ \t]*include(_next)?([^A-Za-z0-9_].*)?$")
    set(INCLUDE_PATH "^[ \t]*#[ \t]*include(_next)?[ \t]*([<\"])([^>\"]*)[>\"]")

    foreach(folder ${FOLDERS})
        set(globs "")
        foreach(ext ${EXTENSIONS})
            list(APPEND globs "${SOURCE_DIR}/${folder}/*.${ext}")
        endforeach()
        file(GLOB_RECURSE files ${globs})
        foreach(f ${files})
            file(READ "${f}" content)
            string(REPLACE ";" "${SEMICOLON}" content "${content}")
            string(REPLACE "[" "${OPEN_BRACKET}" content "${content}")
            string(REPLACE "]" "${CLOSE_BRACKET}" content "${content}")
            string(REGEX MATCHALL "${MAYBE_INCLUDE}" includes "${content}")
            if(NOT includes)
                continue()
            endif()
            file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
            get_filename_component(dir "${f}" DIRECTORY)
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "\r$" "" line "${line}")
                if(NOT line MATCHES "${INCLUDE_LINE}")
                    continue()
                endif()
                if(NOT line MATCHES "${INCLUDE_PATH}")
                    report("${rel}" "${content}" "${line}"
                           "(the layer check reads only \"path\" and <path> includes)")
                    continue()
                endif()
                set(kind "${CMAKE_MATCH_2}")
                set(path "${CMAKE_MATCH_3}")

                # Where the compiler would look, in its order.
                set(candidates "")
                if(IS_ABSOLUTE "${path}")
                    list(APPEND candidates "${path}")
                else()
                    if(kind STREQUAL "\"")
                        list(APPEND candidates "${dir}/${path}")
                    endif()
                    list(APPEND candidates "${SOURCE_DIR}/${path}")
                endif()
                set(found "")
                set(judged "")
                foreach(candidate ${candidates})
                    cmake_path(SET candidate NORMALIZE "${candidate}")
                    list(APPEND judged "${candidate}")
                    if(NOT found AND EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
                        set(found "${candidate}")
                    endif()
                endforeach()
                if(found)
                    set(judged "${found}")
                endif()

                foreach(target ${judged})
                    file(RELATIVE_PATH target_rel "${SOURCE_DIR}" "${target}")
                    if(target_rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${target_rel}"
                       OR NOT target_rel MATCHES "/")
                        continue()
                    endif()
                    string(REGEX REPLACE "/.*" "" reached "${target_rel}")
                    list(FIND FOLDERS "${reached}" known)
                    list(FIND ALLOWED_${folder} "${reached}" allowed)
                    if(known GREATER -1 AND allowed EQUAL -1)
                        report("${rel}" "${content}" "${line}"
                               "-> ${target_rel} (${folder} must not reach ${reached})")
                        break()
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
    set(${out} "${violations}" PARENT_SCOPE)
endfunction()

if(CHECK_LAYERS_FUNCTION_ONLY)
    return()
endif()
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers.cmake: give -DSOURCE_DIR=<the src folder>")
endif()
check_layers("${SOURCE_DIR}" violations)
if(violations)
    message(FATAL_ERROR "Includes that break the layers:\n${violations}")
endif()
if(STAMP)
    file(WRITE "${STAMP}" "")
endif()
