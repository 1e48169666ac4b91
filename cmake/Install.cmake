# What `cmake --install` puts in place: the game in the games folder, its data in the share folder
# (with a link to the system's copy of the font), the menu entry, the icons, the software-centre
# record, the manual page and the documents.
include(GNUInstallDirs)

set(FROSTSHOT_INSTALL_GAMESDIR "games" CACHE PATH "Folder of the game's program, under the prefix")
set(FROSTSHOT_HOMEPAGE "https://frostshot.invalid/" CACHE STRING "Address of the game's page, ending in /")
set(FROSTSHOT_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The system's copy of the text font, which the installed game links to")
set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# The release's version and date come from the changelog's latest entry, so they are written once.
file(STRINGS ${PACKAGING}/changelog CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CHANGELOG_TOP MATCHES "^frostshot \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}: ${CHANGELOG_TOP}")
endif()
file(STRINGS ${PACKAGING}/changelog CHANGELOG_DATE REGEX "^ -- " LIMIT_COUNT 1)
if(NOT CHANGELOG_DATE MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in its latest entry's last line")
endif()
set(MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND MONTHS ${CMAKE_MATCH_2} MONTH_INDEX)
math(EXPR MONTH "${MONTH_INDEX} + 1")
string(LENGTH "${MONTH}" MONTH_DIGITS)
if(MONTH_DIGITS EQUAL 1)
  set(MONTH "0${MONTH}")
endif()
set(FROSTSHOT_RELEASE_DATE "${CMAKE_MATCH_3}-${MONTH}-${CMAKE_MATCH_1}")

set(GENERATED_DATA ${CMAKE_BINARY_DIR}/generated/install)
set(VERSION ${PROJECT_VERSION})
configure_file(${PACKAGING}/frostshot.6 ${GENERATED_DATA}/frostshot.6 @ONLY)
configure_file(${PACKAGING}/org.frostshot.frostshot.metainfo.xml.in
               ${GENERATED_DATA}/org.frostshot.frostshot.metainfo.xml @ONLY)

# The icons are drawn by the game's own art code at every size a menu asks for.
set(ICON_SIZES 16 32 48 64 128 256)
set(ICONS ${CMAKE_BINARY_DIR}/icons)
set(ICON_FILES ${ICONS}/scalable/apps/frostshot.svg)
add_custom_command(OUTPUT ${ICONS}/scalable/apps/frostshot.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICONS}/scalable/apps
  COMMAND make_icon --svg ${ICONS}/scalable/apps/frostshot.svg
  DEPENDS make_icon VERBATIM)
foreach(size ${ICON_SIZES})
  set(icon ${ICONS}/${size}x${size}/apps/frostshot.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICONS}/${size}x${size}/apps
    COMMAND make_icon ${size} ${icon}
    DEPENDS make_icon VERBATIM)
  list(APPEND ICON_FILES ${icon})
endforeach()
add_custom_target(frostshot_icons ALL DEPENDS ${ICON_FILES})

install(TARGETS frostshot RUNTIME DESTINATION ${FROSTSHOT_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/frostshot
        PATTERN README.md EXCLUDE)
# The font stays the system's: a relative link, so the installed tree can move with its prefix.
set(FONT_FOLDER ${CMAKE_INSTALL_FULL_DATADIR}/frostshot/fonts)
file(RELATIVE_PATH FONT_LINK ${FONT_FOLDER} ${FROSTSHOT_SYSTEM_FONT})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${FONT_FOLDER}\")
  file(CREATE_LINK \"${FONT_LINK}\" \"\$ENV{DESTDIR}${FONT_FOLDER}/DejaVuSans-Bold.ttf\" SYMBOLIC)
  message(STATUS \"Linking: \$ENV{DESTDIR}${FONT_FOLDER}/DejaVuSans-Bold.ttf -> ${FONT_LINK}\")")
install(DIRECTORY ${ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PACKAGING}/frostshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GENERATED_DATA}/org.frostshot.frostshot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GENERATED_DATA}/frostshot.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CREDITS ${PACKAGING}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
