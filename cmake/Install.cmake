# The install in the usual Linux layout, under any prefix: the game, its launcher and its time server in
# bin/, the data in share/doughfactory/, the menu entry, the icons, the AppStream metainfo and the man page.
# The Debian package (cmake/Packaging.cmake) is made from these same rules.
set(DF_APP_ID com.doughfactory.game)
set(DF_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(DF_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(DF_ICON_SIZES 64 128 256 512)

install(TARGETS doughfactory RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Its own name on the system path, where a bare "timeserver" would say nothing of whose it is.
install(PROGRAMS $<TARGET_FILE:timeserver> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME doughfactory-timeserver)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doughfactory)
install(FILES ${df_catalogues} DESTINATION ${CMAKE_INSTALL_DATADIR}/doughfactory/locale)

# The launcher: one template, two copies. The installed one finds the game and the server beside itself;
# the build tree's (which scripts/play.sh runs) names the built programs.
set(DF_LAUNCH_GAME "\"$here/doughfactory\"")
set(DF_LAUNCH_TIMESERVER "\"$here/doughfactory-timeserver\"")
configure_file(${DF_PACKAGING_DIR}/doughfactory-launch.in ${DF_PACKAGING_OUT}/doughfactory-launch @ONLY)
install(PROGRAMS ${DF_PACKAGING_OUT}/doughfactory-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
set(DF_LAUNCH_GAME "'$<TARGET_FILE:doughfactory>'")
set(DF_LAUNCH_TIMESERVER "'$<TARGET_FILE:timeserver>'")
configure_file(${DF_PACKAGING_DIR}/doughfactory-launch.in ${DF_PACKAGING_OUT}/doughfactory-launch.build.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/doughfactory-launch INPUT ${DF_PACKAGING_OUT}/doughfactory-launch.build.in
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES ${DF_PACKAGING_DIR}/${DF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icons are painted at build time by the game's own painter, one PNG per size.
set(icons)
foreach(size ${DF_ICON_SIZES})
  set(icon ${DF_PACKAGING_OUT}/icons/${size}/${DF_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DF_PACKAGING_OUT}/icons/${size}
    COMMAND iconpainter ${size} ${icon}
    DEPENDS iconpainter
    COMMENT "Painting the ${size} px icon" VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The metainfo's screenshots: the game's own screenshot mode makes them (the screenshots target, for the
# studio's page); the metainfo names where that page serves them.
set(DF_SCREENSHOT_URL https://doughfactory.example.com/screenshots/${PROJECT_VERSION})
set(DF_SCREENSHOTS
  "factory|The factory floor: the supply belt, the work tables and the sale belt|--frames 300"
  "story|The story that opens the game, over the factory|--frames 420")
set(DF_METAINFO_SCREENSHOTS "")
set(screenshot_files)
set(kind default)
foreach(entry ${DF_SCREENSHOTS})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  list(GET fields 2 frames)
  separate_arguments(frames)
  string(APPEND DF_METAINFO_SCREENSHOTS
    "    <screenshot type=\"${kind}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"720\" height=\"1280\">${DF_SCREENSHOT_URL}/${name}.png</image>\n"
    "    </screenshot>\n")
  set(kind extra)
  set(file ${DF_PACKAGING_OUT}/screenshots/${name}.png)
  # Each picture starts from a new save, so a second build takes the same one.
  add_custom_command(OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DF_PACKAGING_OUT}/screenshots/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DF_PACKAGING_OUT}/screenshots/${name}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
      $<TARGET_FILE:doughfactory> --headless ${frames} --seed 1 --clock "2027-01-01 09:00:00"
      --save ${DF_PACKAGING_OUT}/screenshots/${name}/save.db --settings /dev/null
      --time-service http://127.0.0.1:9 --screenshot ${file}
    DEPENDS doughfactory
    COMMENT "Taking the ${name} screenshot" VERBATIM)
  list(APPEND screenshot_files ${file})
endforeach()
add_custom_target(screenshots DEPENDS ${screenshot_files})

configure_file(${DF_PACKAGING_DIR}/${DF_APP_ID}.metainfo.xml.in ${DF_PACKAGING_OUT}/${DF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${DF_PACKAGING_OUT}/${DF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, gzipped as Debian keeps them (-n: no name or time stamp, so every build is the same).
set(DF_MAN_DATADIR ${CMAKE_INSTALL_DATADIR}/doughfactory)
configure_file(${DF_PACKAGING_DIR}/doughfactory.6.in ${DF_PACKAGING_OUT}/doughfactory.6 @ONLY)
add_custom_command(OUTPUT ${DF_PACKAGING_OUT}/doughfactory.6.gz
  COMMAND sh -c "gzip -9n -c doughfactory.6 > doughfactory.6.gz"
  WORKING_DIRECTORY ${DF_PACKAGING_OUT}
  DEPENDS ${DF_PACKAGING_OUT}/doughfactory.6
  COMMENT "Compressing the man page" VERBATIM)
install(FILES ${DF_PACKAGING_OUT}/doughfactory.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(install_files ALL DEPENDS ${icons} ${DF_PACKAGING_OUT}/doughfactory.6.gz)
