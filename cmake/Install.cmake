# `make install`: the game, its desktop entry and its icon (drawn once as SVG, rendered here to the
# PNG sizes desktops look up) in the freedesktop places under the install prefix.
include(GNUInstallDirs)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ZELLORY_ICON ${CMAKE_SOURCE_DIR}/data/zellory.svg)
set(ZELLORY_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_pngs "")
foreach(size IN LISTS ZELLORY_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/zellory.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ZELLORY_ICON} -o ${png}
    DEPENDS ${ZELLORY_ICON} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zellory_icons ALL DEPENDS ${icon_pngs})

install(TARGETS zellory RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The texts of every language; the program finds them beside itself.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/lang/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zellory/lang
  FILES_MATCHING PATTERN "*.json")
# The privacy policy, about and more-games pages, opened as files from the game.
install(DIRECTORY ${CMAKE_BINARY_DIR}/pages/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zellory/pages)
install(FILES ${ZELLORY_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/zellory.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
