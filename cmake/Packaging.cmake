# A Debian package through CPack: `scripts/package` builds the release preset and runs cpack.
# Depends lists the runtime libraries the program links to (read from the shared libraries by
# dpkg-shlibdeps when it is there) and what the game uses at run time: the font and the
# desktop's URL opener.
set(CPACK_PACKAGE_NAME sirencity)
set(CPACK_PACKAGE_VENDOR "The Siren City developers")
set(CPACK_PACKAGE_CONTACT "The Siren City developers <sirencity@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emergency-rescue driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive an ambulance, a fire engine or a police car through the city to rescues, in fifteen\nmissions and ten robot rescue levels.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
find_program(SIRENCITY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SIRENCITY_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
else()
  # The libraries Debian 12 gives the program, for a machine without dpkg-dev.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libepoxy0, libbullet3.24, librecast1, libstb0, libfontconfig1, fonts-dejavu-core, xdg-utils")
endif()
include(CPack)
