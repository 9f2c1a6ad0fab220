# The Debian package, made by `bash scripts/package.sh` with CPack's DEB
# generator: both programs, the menu entry, the icons and the description for
# software centres as app/ installs them, and the documents Debian asks for.
include(GNUInstallDirs)

# Debian keeps a package's documents under /usr/share/doc/<package>: the
# README, the copyright file in the machine-readable format, and the
# changelog, compressed the way Debian's tools do it (-9 and no time stamp,
# so that the same source gives the same bytes).
set(tarifolux_docdir ${CMAKE_INSTALL_DATADIR}/doc/tarifolux)
configure_file(packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
# Where there is no gzip (Windows), CMake's own compression serves; its file
# carries a time stamp, which only a Debian package would mind.
find_program(TARIFOLUX_GZIP gzip)
if(TARIFOLUX_GZIP)
    execute_process(
        COMMAND ${TARIFOLUX_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/packaging/changelog
        OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        COMMAND_ERROR_IS_FATAL ANY)
else()
    file(ARCHIVE_CREATE OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        PATHS ${PROJECT_BINARY_DIR}/packaging/changelog
        FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
endif()
install(FILES README.md packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${tarifolux_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarifolux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "tarifolux maintainers <maintainers@tarifolux.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarifolux.example/")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# tarifolux_<version>_amd64.deb: no Debian revision, the package is made
# from its own source.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps; the font is
# loaded by name at run time, so no linker sees it: the windows are laid out
# for Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fee calculator for sellers on an online auction marketplace")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
tarifolux works out what one listing on an online auction marketplace
costs its seller: the insertion fee, the option fees, the final-value
commission and the shipping, and what the buyer is to transfer. It is a
small German-language desktop program; tarifolux-rechner computes the same
for one listing from a shell or for a whole file of listings.

Deutsch: Gebühren, Provision und Versand eines Auktionsangebots ausrechnen.
]])
include(CPack)

# The package, built and checked as a user would install it. The check
# makes the Release build of scripts/package.sh in a folder of this build
# tree, or reuses it when it is there, and changes nothing on the machine
# nor in the source folder.
if(TARIFOLUX_TESTS AND TARIFOLUX_UI AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_test(NAME package_checks
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package_test.sh ${PROJECT_VERSION}
                ${PROJECT_BINARY_DIR}/package
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(package_checks PROPERTIES LABELS "desktop;package" TIMEOUT 3600)
endif()
