# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which gives
# std::thread and std::mutex on top of winpthreads; JUCE's own threads use the Win32 API).
#
# Optional cache variable DOVEL2_WINDOWS_DEPS: the prefix where scripts/windows/build-deps.sh
# installed the static Windows builds of libpng and libjpeg; zlib comes from libz-mingw-w64-dev.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOVEL2_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOVEL2_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOVEL2_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DOVEL2_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${DOVEL2_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${DOVEL2_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${DOVEL2_MINGW_TRIPLE})
if(DOVEL2_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${DOVEL2_WINDOWS_DEPS})
endif()
# Programs (juceaide, the code generators) run on the build machine; libraries and headers come
# from the Windows side only. Packages may come from both: JUCE's CMake config is the Linux one,
# and it is architecture-independent apart from juceaide, which must be a build-machine program.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# JUCE's CMake package, chosen as in a native build: JUCE_DIR names one outright; otherwise the
# first prefix in CMAKE_PREFIX_PATH that holds a JUCE package wins, and only then the build
# machine's system folders (Debian's JUCE sits in its multiarch folder, which a Windows target does
# not search). Within one folder the newest JUCE is taken. The top-level project prints the version
# and folder it configured with.
if(NOT JUCE_DIR)
    set(dovel2_juce_configs)
    foreach(prefix ${CMAKE_PREFIX_PATH})
        file(GLOB dovel2_juce_configs ${prefix}/lib/cmake/JUCE-*/JUCEConfig.cmake
            ${prefix}/lib/*/cmake/JUCE-*/JUCEConfig.cmake ${prefix}/JUCEConfig.cmake)
        if(dovel2_juce_configs)
            break()
        endif()
    endforeach()
    if(NOT dovel2_juce_configs)
        file(GLOB dovel2_juce_configs /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake
            /usr/lib/cmake/JUCE-*/JUCEConfig.cmake /usr/local/lib/cmake/JUCE-*/JUCEConfig.cmake)
    endif()
    if(dovel2_juce_configs)
        list(SORT dovel2_juce_configs COMPARE NATURAL ORDER DESCENDING)
        list(GET dovel2_juce_configs 0 dovel2_juce_config)
        get_filename_component(JUCE_DIR ${dovel2_juce_config} DIRECTORY)
        set(JUCE_DIR ${JUCE_DIR} CACHE PATH "JUCE's CMake package folder")
    endif()
endif()

# Everything from the compiler's runtime is linked in, so the plug-in and the host import only
# DLLs that every Windows installation has.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release build ships without symbols (the static runtime libraries bring their debug sections).
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Wires the image libraries into every target of the project (try_compile projects are left alone).
set(CMAKE_PROJECT_Dovel2_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/WindowsImageLibraries.cmake)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DOVEL2_WINDOWS_DEPS)
