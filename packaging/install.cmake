# Installation (`cmake --install build --prefix P`, `make install`) and the Debian package
# (`make package`). Layout under P:
#   bin/                      flexel, freeflexel, flexel6vlx (run path: ../lib/flexel)
#   lib/flexel/               libflexel_platform.so and the engine plug-ins
#   share/flexel/             languages (with the compiled sample VLX files), help, readme
#   share/flexel/registry/    the system registry, written at install time by flexel itself
#   share/man, share/applications, share/icons, share/mime, share/bash-completion
set(flexel_libdir lib/flexel)

install(TARGETS flexel_platform LIBRARY DESTINATION ${flexel_libdir})
foreach(plugin lexoro5xml lexoro5vlx)
  install(TARGETS ${plugin} LIBRARY DESTINATION ${flexel_libdir})
endforeach()
install(TARGETS flexel RUNTIME DESTINATION bin)
if(FLEXEL_GUI)
  install(TARGETS freeflexel flexel6vlx RUNTIME DESTINATION bin)
endif()

install(DIRECTORY data/languages/ DESTINATION share/flexel/languages
        FILES_MATCHING PATTERN "*.xml" PATTERN "tools" EXCLUDE)
# The sample projects the build compiled (build/data/<name>.vlx).
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION share/flexel/languages
        FILES_MATCHING PATTERN "*.vlx" PATTERN "projects" EXCLUDE PATTERN "CMakeFiles" EXCLUDE)
foreach(folder help readme wordinfo)
  install(DIRECTORY data/${folder}/ DESTINATION share/flexel/${folder})
endforeach()

install(FILES packaging/man/flexel.1 packaging/man/freeflexel.1 packaging/man/flexel6vlx.1
        DESTINATION share/man/man1)
install(FILES packaging/man/flexel-language.5 DESTINATION share/man/man5)
install(FILES packaging/desktop/freeflexel.desktop packaging/desktop/flexel6vlx.desktop
        DESTINATION share/applications)
install(FILES packaging/desktop/freeflexel.svg packaging/desktop/flexel6vlx.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/desktop/flexel.xml DESTINATION share/mime/packages)
install(FILES packaging/flexel.bash-completion DESTINATION share/bash-completion/completions
        RENAME flexel)

# The engines are registered by the installed flexel into the system registry of the
# installation, so every account finds them with nothing set. A staged installation (DESTDIR,
# as the package build does) is registered on the target machine by the package's scripts.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    foreach(plugin lexoro5xml lexoro5vlx)
      execute_process(
        COMMAND "${prefix}/bin/flexel" regsvr --system "${prefix}/lib/flexel/${plugin}.so"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "Registering ${plugin} failed: ${output}")
      endif()
      message(STATUS "Registered: ${prefix}/lib/flexel/${plugin}.so")
    endforeach()
  endif()
]])

# The Debian package: flexel_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flexel)
set(CPACK_PACKAGE_VENDOR "The Flexel developers")
set(CPACK_PACKAGE_CONTACT "Flexel developers <flexel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conjugation of words in many languages")
set(CPACK_PACKAGE_DESCRIPTION
    "Flexel conjugates words, above all verbs, in many languages and shows every tense as tables with irregular, orthographically changed, archaic and unused forms marked. It brings the command-line tool flexel, the desktop conjugator freeflexel, the constructor flexel6vlx for table-based extensions, the two engines and bundled languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# Pages in Cyrillic, Devanagari, Hangul and Han script need fonts that cover them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst
    ${CMAKE_SOURCE_DIR}/packaging/debian/prerm
    ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
