# A build for Windows made on Linux runs its tests under Wine: every test
# program starts through wine-run.sh, made here in the build folder, with a
# Wine prefix of the build's own (build-folder/wine/prefix) and the folders of
# the DLLs the programs need (Qt's, the compiler's) on Wine's search path.
# Tests are listed when ctest runs, not at build time, so building needs no
# Wine.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX) OR CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()
find_program(TARIFOLUX_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT TARIFOLUX_WINE64)
    message(STATUS "No wine64: the Windows tests cannot run here")
    return()
endif()

# The folders of the DLLs: the compiler's runtime and the Windows Qt's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE compiler_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE pthread_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(compiler_dlls ${compiler_dll} DIRECTORY)
get_filename_component(pthread_dlls ${pthread_dll} DIRECTORY)
set(wine_dll_folders ${compiler_dlls} ${pthread_dlls})
foreach(prefix ${CMAKE_PREFIX_PATH})
    list(APPEND wine_dll_folders ${prefix}/bin)
endforeach()
set(TARIFOLUX_WINE_PATH "")
foreach(folder ${wine_dll_folders})
    get_filename_component(folder ${folder} REALPATH)
    string(REPLACE "/" "\\" folder "Z:${folder}")
    string(APPEND TARIFOLUX_WINE_PATH "${folder};")
endforeach()
set(TARIFOLUX_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine/prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine/wine-run.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine/wine-run.sh)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Every test of this build runs the Windows programs: `ctest -L windows`.
set_property(DIRECTORY PROPERTY LABELS windows)
