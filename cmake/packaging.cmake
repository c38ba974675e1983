# The Debian package: what lintian and a software centre expect of it, the licence, the
# changelog, the manual, the AppStream metadata, stripped programs.

install(FILES assets/ds24b33-programmer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/ds24b33-programmer.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES assets/ds24b33-programmer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(DS24B33_PACKAGE_RELEASE 1)
set(DS24B33_PACKAGE_VERSION "${PROJECT_VERSION}-${DS24B33_PACKAGE_RELEASE}")
set(DS24B33_MAINTAINER "DS24B33 Programmer <maintainers@example.org>")
set(package_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/ds24b33-programmer")
set(package_dir "${PROJECT_BINARY_DIR}/packaging")

# The changelog's date in the form Debian's changelog wants, from the release's date.
execute_process(COMMAND date -u -R -d "${DS24B33_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE DS24B33_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/changelog.in "${package_dir}/changelog.Debian" @ONLY)
configure_file(packaging/ds24b33-programmer.metainfo.xml.in
  "${package_dir}/org.example.ds24b33_programmer.metainfo.xml" @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT "${package_dir}/changelog.Debian.gz"
  COMMAND ${GZIP_PROGRAM} -9nf -k "${package_dir}/changelog.Debian"
  DEPENDS "${package_dir}/changelog.Debian" VERBATIM)
add_custom_target(ds24b33_changelog ALL DEPENDS "${package_dir}/changelog.Debian.gz")

install(FILES packaging/copyright "${package_dir}/changelog.Debian.gz" DESTINATION "${package_doc_dir}")
install(FILES "${package_dir}/org.example.ds24b33_programmer.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The manual, readable in order from its index, with its pictures.
file(GLOB manual_chapters "${PROJECT_SOURCE_DIR}/docs/*.md" "${PROJECT_SOURCE_DIR}/docs/*.png")
install(FILES ${manual_chapters} DESTINATION "${package_doc_dir}/manual")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ds24b33-programmer")
set(CPACK_PACKAGE_VENDOR "DS24B33 Programmer")
set(CPACK_PACKAGE_CONTACT "${DS24B33_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer for DS24B33 1-Wire EEPROMs")
# Wrapped for the package's control file, whose lines Debian keeps under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
"DS24B33 Programmer finds DS24B33 1-Wire EEPROMs on a bus and reads, edits
and writes their 512-byte data memory and scratchpad through a UART-to-1-Wire
gateway on a serial port. It loads and saves memory images as raw binary or
Intel HEX.

The package holds the window (ds24b33-programmer), a command-line programmer
for scripts and production lines (ds24b33-cli, with its bash completion) and
a gateway simulator (onewire-gateway-sim), so that everything can be tried
without hardware. The user who opens a USB serial adapter must be in the
group dialout.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ds24b33-programmer")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DS24B33_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DS24B33_MAKER_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Qt's own words for the buttons of its dialogs, in Russian when Help ▸ Language says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The programs stripped. No -dbgsym package: CMake 3.25's lists its files in md5sums by their
# paths in the build folder, which lintian rightly refuses.
set(CPACK_STRIP_FILES ON)
include(CPack)
