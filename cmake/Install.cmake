# What `cmake --install` puts where: the game (component "game") and the
# server (component "server"), each finding its data from its own place
# without flags. Under PREFIX:
#   bin/casesim, share/casesim/Resources/ (the generated art), share/casesim/data/,
#   share/applications/casesim.desktop, share/icons/hicolor/NxN/apps/casesim.png
#   bin/vault-server, share/vault-server/backend.json, share/doc/vault-server/,
#   lib/systemd/system/vault-server.service, ETC/vault-server/vault-server.conf
# (ETC: /etc for the prefix /usr, PREFIX/etc otherwise; see ServerSystemFiles.cmake.in).
include(GNUInstallDirs)

set(CASESIM_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/casesim)
set(VAULT_SERVER_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vault-server)
set(VAULT_SERVER_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vault-server)
# The files of data/ the server reads (the game reads them all).
set(VAULT_SERVER_DATA_FILES backend.json)

# The icon in the sizes desktops look for, from the app icon the asset tool draws.
set(CASESIM_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(CASESIM_ICONS_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(iconsizes ${PROJECT_SOURCE_DIR}/packaging/icons/IconSizes.cpp)
target_link_libraries(iconsizes PRIVATE Qt6::Gui)
set_target_properties(iconsizes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
casesim_warnings(iconsizes)
set(_icons)
foreach(size ${CASESIM_ICON_SIZES})
  list(APPEND _icons ${CASESIM_ICONS_DIR}/${size}x${size}/apps/casesim.png)
endforeach()
add_custom_command(OUTPUT ${_icons}
  COMMAND iconsizes ${CASESIM_RESOURCES_DIR}/ui/app.png ${CASESIM_ICONS_DIR} casesim ${CASESIM_ICON_SIZES}
  DEPENDS iconsizes ${CMAKE_BINARY_DIR}/assets.stamp
  COMMENT "Making the game's icon in every hicolor size"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${_icons})
add_dependencies(icons assets)

# The game.
install(TARGETS casesim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CASESIM_RESOURCES_DIR}/ DESTINATION ${CASESIM_SHARE_DIR}/Resources COMPONENT game)
install(DIRECTORY ${CASESIM_DATA_DIR}/ DESTINATION ${CASESIM_SHARE_DIR}/data COMPONENT game
        FILES_MATCHING PATTERN "*.json" PATTERN CMakeFiles EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/casesim.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(DIRECTORY ${CASESIM_ICONS_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)

# The server.
install(TARGETS vault-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
foreach(f ${VAULT_SERVER_DATA_FILES})
  install(FILES ${CASESIM_DATA_DIR}/${f} DESTINATION ${VAULT_SERVER_SHARE_DIR} COMPONENT server)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/server/README.md DESTINATION ${VAULT_SERVER_DOC_DIR} COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vault-server.conf
              ${PROJECT_SOURCE_DIR}/packaging/nginx/vault-balancer.conf
        DESTINATION ${VAULT_SERVER_DOC_DIR}/examples COMPONENT server)
configure_file(${PROJECT_SOURCE_DIR}/cmake/ServerSystemFiles.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/ServerSystemFiles.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/ServerSystemFiles.cmake COMPONENT server)
