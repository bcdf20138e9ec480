# `cmake --install build --prefix PREFIX`: the game, its content, and what a desktop needs to
# list and show it. The binary looks for its content in ../share/tanker/content, so the
# installed tree can be moved as a whole.
include(GNUInstallDirs)
set(TANKER_APP_ID org.tankergame.Tanker)

install(TARGETS tanker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tanker/content
  PATTERN "*.py" EXCLUDE
  PATTERN "__pycache__" EXCLUDE
  PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/content/icons/tanker.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TANKER_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TANKER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TANKER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
