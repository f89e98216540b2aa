# Every library comes from Debian packages installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
find_package(SFML 2.5 REQUIRED COMPONENTS graphics window audio system)
find_package(box2d REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(LAME REQUIRED IMPORTED_TARGET lame)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
# Optional: the keyboard and mouse read in one exchange a frame with the X server (without it
# SFML asks for each key), and a lost display ending the game with what is played saved.
pkg_check_modules(XLIB IMPORTED_TARGET x11 x11-xcb xcb)
if(XLIB_FOUND)
    # Xlib 1.7 and later let a connection that died return to the game instead of ending it.
    include(CheckSymbolExists)
    set(CMAKE_REQUIRED_INCLUDES ${XLIB_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_LIBRARIES ${XLIB_LINK_LIBRARIES})
    check_symbol_exists(XSetIOErrorExitHandler "X11/Xlib.h" CINDRAKE_HAVE_XIO_EXIT_HANDLER)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_LIBRARIES)
endif()
# Optional: full-colour picture cursors on X11 (without it they go through SFML, in two colours).
pkg_check_modules(XCURSOR IMPORTED_TARGET xcursor x11)

if(CINDRAKE_TESTS)
    find_package(GTest REQUIRED)
    # Lets the window tests read back the cursor the X server shows.
    pkg_check_modules(XFIXES IMPORTED_TARGET xfixes x11)
endif()
if(CINDRAKE_BENCH)
    find_package(benchmark REQUIRED)
endif()
