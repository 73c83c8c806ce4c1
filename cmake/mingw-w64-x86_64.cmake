# Cross-build for 64-bit Windows with Debian's mingw-w64 (POSIX threads flavour, which
# std::thread and std::mutex need). Programs are linked statically, so they need no DLL beside
# them, and run here under Wine: ctest starts every test program through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(RACHOMAT_WINE NAMES wine wine64)
if(RACHOMAT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RACHOMAT_WINE})
endif()
