# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain (the
# POSIX-thread variant, whose libstdc++ has std::thread and friends):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The programs are linked statically, so no DLL of the toolchain goes beside
# them; tests built here run under Wine (cmake/windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(tie_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tie_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tie_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tie_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${tie_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
