# Runs the include check of cmake/CheckLayers.cmake on small made-up src/ trees: one tree per form
# of include that reaches upward, each of which must be named, and one tree full of allowed
# includes that must pass. The trees are judged in this process (check_layers()); the script run
# as the build runs it must fail on a violation and pass the clean tree.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT CHECK OR NOT WORK)
    message(FATAL_ERROR "give -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder>")
endif()
set(CHECK_LAYERS_FUNCTION_ONLY ON)
include("${CHECK}")
file(REMOVE_RECURSE "${WORK}")

set(failures "")

# Every folder of the layers with one header in it, and a sub-folder of world/.
function(make_tree root)
    foreach(header engine/E.h events/Ev.h items/I.h stations/St.h world/W.h world/blocks/B.h
                   entities/En.h level/L.h player/P.h states/S.h)
        file(WRITE "${root}/${header}" "#pragma once\n")
    endforeach()
endfunction()

# plant(<case> <file under src> <the include line> <what the report must say>)
# The include is the third line of the file, after a comment that quotes it and an allowed include
# (SECOND_LINE when it is set).
function(plant name file include expected)
    set(root "${WORK}/${name}")
    make_tree("${root}")
    set(second "#include <vector>")
    if(DEFINED SECOND_LINE)
        set(second "${SECOND_LINE}")
    endif()
    file(WRITE "${root}/${file}"
         "// ${name}: ${include}\n${second}\n${include}\nint ${name}Value = 0;\n")
    check_layers("${root}" found)
    if(NOT found)
        string(APPEND failures "  ${name}: the check passed ${file} with: ${include}\n")
    else()
        foreach(part "${file}:3:" "${expected}")
            string(FIND "${found}" "${part}" at)
            if(at EQUAL -1)
                string(APPEND failures
                       "  ${name}: the report does not say \"${part}\":\n${found}\n")
            endif()
        endforeach()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

plant(quoted     world/Quoted.cpp        "#include \"player/P.h\""
      "-> player/P.h (world must not reach player)")
plant(angle      world/Angle.h           "#include <player/P.h>"
      "-> player/P.h (world must not reach player)")
plant(relative   world/Relative.cpp      "#include \"../states/S.h\""
      "-> states/S.h (world must not reach states)")
plant(deeper     world/blocks/Deeper.cpp "#include \"../../player/P.h\""
      "-> player/P.h (world must not reach player)")
plant(dots       items/Dots.cpp          "#include \"./../stations/St.h\""
      "-> stations/St.h (items must not reach stations)")
plant(through    world/Through.cpp       "#include <entities/../states/S.h>"
      "-> states/S.h (world must not reach states)")
plant(spaced     stations/Spaced.cpp     "  #\t include \t\"world/W.h\""
      "-> world/W.h (stations must not reach world)")
plant(tight      stations/Tight.cpp      "#include<world/W.h>"
      "-> world/W.h (stations must not reach world)")
plant(inl        world/Inline.inl        "#include \"states/S.h\""
      "-> states/S.h (world must not reach states)")
plant(hpp        items/Header.hpp        "#include \"world/W.h\""
      "-> world/W.h (items must not reach world)")
plant(ipp        items/Impl.ipp          "#include \"player/P.h\""
      "-> player/P.h (items must not reach player)")
plant(next       player/Next.cpp         "#include_next <states/S.h>"
      "-> states/S.h (player must not reach states)")
plant(missing    world/Missing.cpp       "#include \"../states/Gone.h\""
      "-> states/Gone.h (world must not reach states)")
plant(engine     engine/Up.cpp           "#include \"events/Ev.h\""
      "-> events/Ev.h (engine must not reach events)")
plant(crlf       entities/Crlf.cpp       "#include \"player/P.h\"\r"
      "-> player/P.h (entities must not reach player)")
# The map and the blocks lie below what lives in the level, and that below the level.
plant(entity     world/blocks/Hook.cpp   "#include \"../../entities/En.h\""
      "-> entities/En.h (world must not reach entities)")
plant(level      world/Chunk.cpp         "#include \"level/L.h\""
      "-> level/L.h (world must not reach level)")
plant(host       entities/Mob.cpp        "#include <level/L.h>"
      "-> level/L.h (entities must not reach level)")
plant(macro      world/Macro.cpp         "#include SOME_HEADER"
      "(the layer check reads only")
# Square brackets and semicolons on the line before must not hide the next one.
set(SECOND_LINE "#include <array> // [rows; columns")
plant(brackets   player/Brackets.cpp     "#include \"states/S.h\""
      "-> states/S.h (player must not reach states)")
unset(SECOND_LINE)

# A folder that is not in the layers.
set(root "${WORK}/unknown")
make_tree("${root}")
file(WRITE "${root}/ui/Panel.h" "#pragma once\n")
check_layers("${root}" found)
string(FIND "${found}" "ui/: a folder that is not in the layers" at)
if(at EQUAL -1)
    string(APPEND failures "  unknown: src/ui/ was not reported:\n${found}\n")
endif()

# Every allowed form passes: downward in each form, files beside the
# includer, system headers, a sub-folder of world/ named like a layer (the compiler finds the file
# beside the includer first), a commented-out include, and main.cpp above everything.
set(allowed "${WORK}/clean")
make_tree("${allowed}")
file(WRITE "${allowed}/player/Ok.cpp"
     "#include \"P.h\"\n#include \"world/W.h\"\n#include <items/I.h>\n"
     "#include \"../entities/En.h\"\n#include <vector> // sizes; counts\n"
     "#include <SFML/Graphics.hpp>\n\t# include\t<box2d/box2d.h>\n")
file(WRITE "${allowed}/world/blocks/Ok.cpp"
     "#include \"B.h\"\n#include \"../W.h\"\n#include \"../../stations/St.h\"\n")
file(WRITE "${allowed}/entities/Ok.hpp" "#include \"world/W.h\"\n#include <world/blocks/B.h>\n")
file(WRITE "${allowed}/level/Ok.cpp"
     "#include \"L.h\"\n#include \"entities/En.h\"\n#include <world/blocks/B.h>\n")
file(WRITE "${allowed}/world/player/Local.h" "#pragma once\n")
file(WRITE "${allowed}/world/Shadow.cpp"
     "#include \"player/Local.h\"\n// #include \"player/P.h\"\n")
file(WRITE "${allowed}/states/Ok.cpp"
     "#include <player/P.h>\n#include \"../world/W.h\"\n#include \"S.h\"\n"
     "#include \"level/L.h\"\n")
file(WRITE "${allowed}/items/Ok.inl" "#include \"events/Ev.h\"\n#include \"../engine/E.h\"\n")
file(WRITE "${allowed}/engine/Ok.cpp" "#include \"E.h\"\n#include <string>\n")
file(WRITE "${allowed}/main.cpp" "#include \"states/S.h\"\n")
check_layers("${allowed}" found)
if(found)
    string(APPEND failures "  clean: the check refused allowed includes:\n${found}\n")
endif()

# The script as the build runs it: it stops on a violation (and writes no stamp), and passes and
# stamps the clean tree.
foreach(tree quoted clean)
    set(stamp "${WORK}/${tree}.checked")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/${tree} -DSTAMP=${stamp}
                            -P "${CHECK}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(tree STREQUAL "clean" AND (NOT rc EQUAL 0 OR NOT EXISTS "${stamp}"))
        string(APPEND failures
               "  script: the clean tree failed or was not stamped:\n${out}${err}\n")
    elseif(tree STREQUAL "quoted" AND (rc EQUAL 0 OR EXISTS "${stamp}"
                                       OR NOT err MATCHES "world/Quoted.cpp:3:"))
        string(APPEND failures "  script: a violation passed the build step:\n${out}${err}\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The layer check missed or misjudged:\n${failures}")
endif()
message(STATUS "The layer check caught every planted include and passed the clean tree")
