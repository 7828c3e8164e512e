# Debian's JUCE is patched to use the system zlib, libpng and libjpeg instead of its bundled copies,
# and on Linux it finds them through pkg-config. A Windows build has no such system libraries, so
# the static cross-built ones are given to every target here: JUCE's module sources compile into
# whichever of our targets links a graphics module (the plug-in and the host).
if(NOT DOVEL2_WINDOWS_DEPS)
    message(FATAL_ERROR "Set DOVEL2_WINDOWS_DEPS to the prefix made by scripts/windows/build-deps.sh")
endif()

set(dovel2_mingw_sysroot /usr/x86_64-w64-mingw32)
foreach(lib ${DOVEL2_WINDOWS_DEPS}/lib/libpng16.a ${DOVEL2_WINDOWS_DEPS}/lib/libjpeg.a
        ${dovel2_mingw_sysroot}/lib/libz.a)
    if(NOT EXISTS ${lib})
        message(FATAL_ERROR "Missing Windows library ${lib}: run scripts/windows/build-deps.sh")
    endif()
endforeach()

include_directories(SYSTEM ${DOVEL2_WINDOWS_DEPS}/include)
# Static archives by full path: the import library libz.dll.a would make the plug-in need zlib1.dll.
# Order matters for a static link: libpng needs zlib, so zlib comes last.
link_libraries(${DOVEL2_WINDOWS_DEPS}/lib/libpng16.a ${DOVEL2_WINDOWS_DEPS}/lib/libjpeg.a
    ${dovel2_mingw_sysroot}/lib/libz.a)
