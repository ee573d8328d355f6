# Debian packages of the game and the server, made by CPack from the normal
# build folder (the install rules of cmake/Install.cmake, one package per
# component):
#   make package    (or: cmake --build build --target package)
# gives build/casesim_<version>_<arch>.deb and build/vault-server_<version>_<arch>.deb.
# Their shared-library dependencies come from dpkg-shlibdeps; what the game
# loads at run time without linking it (the QML modules) is named here.
set(CASESIM_PACKAGE_MAINTAINER "Case Simulator developers <dev@casesim.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME casesim)
set(CPACK_PACKAGE_VENDOR "Case Simulator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CASESIM_PACKAGE_MAINTAINER})
# The install runs with DESTDIR and the prefix /usr, so the server's system
# files land in /etc and /usr/lib/systemd (see ServerSystemFiles.cmake.in).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME casesim)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-shapes, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-quick3d")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-core, libgl1-mesa-dri")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "game about opening weapon cases
Pick a case, watch a strip of pictures race past the marker and stop, and \
keep or sell what lands under it. Around that: an inventory, a knife shop, \
ten-for-one contracts, ranks and achievements, promo codes and a global \
chat, in nine languages. Progress is kept on a vault-server backend.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME vault-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "sqlite3, postgresql-client, redis-server")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "backend of Case Simulator: saves, promotions, leaderboard and chat
vault-server keeps every player's save snapshot, hands out the promotion \
codes and the build number, keeps achievements and the leaderboard, and runs \
the global chat over WebSocket. It stores on SQLite on one machine, or on \
PostgreSQL for several servers behind a load balancer, sharing the chat \
through Redis.
The package runs it as a systemd service under its own user, with its \
database in /var/lib/vault-server and its settings in \
/etc/vault-server/vault-server.conf.")
set(_maintainer ${PROJECT_SOURCE_DIR}/packaging/deb/vault-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${_maintainer}/postinst ${_maintainer}/prerm ${_maintainer}/postrm ${_maintainer}/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
