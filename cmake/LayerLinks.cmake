# Link checks: the engine and each library of the model linked whole (every object in it, used or
# not) into a small program together with only the libraries below it and the outside packages.
# A function of a library that calls a function defined in a library above it leaves an undefined
# reference there, and the build stops; in the game's own link such a call can go through when the
# object it needs happens to be pulled in already. Included by the top CMakeLists.txt after src/.
#
# The libraries, from the bottom up; each may link only those before it.
set(CINDRAKE_LAYER_LIBRARIES
    cindrake_engine cindrake_items cindrake_stations cindrake_world cindrake_entities
    cindrake_level cindrake_player)

set(link_check_main ${CMAKE_BINARY_DIR}/link_check_main.cpp)
if(NOT EXISTS ${link_check_main})
    file(WRITE ${link_check_main} "int main() { return 0; }\n")
endif()

set(below "")
foreach(library IN LISTS CINDRAKE_LAYER_LIBRARIES)
    # The program below links the library with what the library says it links: that must name no
    # library of the game above it.
    get_target_property(links ${library} LINK_LIBRARIES)
    get_target_property(interface_links ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
        string(REGEX MATCHALL "cindrake_[a-z_]+" named "${link}")
        foreach(name IN LISTS named)
            if(NOT name IN_LIST below)
                message(FATAL_ERROR "${library} links ${name}, which is not below it")
            endif()
        endforeach()
    endforeach()

    set(check link_check_${library})
    add_executable(${check} ${link_check_main})
    if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.24)
        target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    else()
        target_link_libraries(${check} PRIVATE
            -Wl,--whole-archive ${library} -Wl,--no-whole-archive)
    endif()
    set_target_properties(${check} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks)
    list(APPEND below ${library})
endforeach()
