# What `cmake --install` lays out, and the Debian package made of it by CPack:
#   cmake --build build --target package     (or: cd build && cpack -G DEB)
# Included at the end of the top-level file, when every program's target exists.
include(GNUInstallDirs)

install(TARGETS quorvana7 quorvana7-sim quorvana7-setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The installer's data folder: everything the wizard copies beside the programs.
set(setup_data "${PROJECT_SOURCE_DIR}/installer/data")
install(FILES
    "${PROJECT_SOURCE_DIR}/Quorvana7.ini"
    "${setup_data}/port.ini"
    "${setup_data}/Instr_ContMem.txt"
    "${setup_data}/quorvana7.svg"
    DESTINATION ${QV7_SETUP_DATA_DIR})

# The default password file (password "trivolka", unlocked), as the program writes it.
install(FILES "${PROJECT_SOURCE_DIR}/MFC_42.DLL" DESTINATION ${QV7_SETUP_DATA_DIR})

# The welcome texts and the handbook of each language; the handbook is written in English.
foreach(language ENG ITA)
    install(FILES "${setup_data}/${language}/Welcome.txt"
        DESTINATION ${QV7_SETUP_DATA_DIR}/${language})
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/Help_Quorvana7"
        DESTINATION ${QV7_SETUP_DATA_DIR}/${language})
endforeach()

# The applications menu entry starts the program in the user's workspace ~/Quorvana7.
install(PROGRAMS "${PROJECT_SOURCE_DIR}/installer/quorvana7-workspace"
    DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/installer/quorvana7.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${setup_data}/quorvana7.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${PROJECT_SOURCE_DIR}/installer/quorvana7-cli.1"
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Not active by itself: copied to /etc/udev/rules.d it names the loggers' adapters.
install(FILES "${PROJECT_SOURCE_DIR}/installer/60-quorvana7.rules"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvana7/udev)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quorvana7")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Quorvana7 maintainers <quorvana7@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program for KX410/KX420/KX430/KX440 temperature and humidity data loggers")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libssl3, libxlsxwriter4, libstdc++6, libc6")
# CPack puts the summary first and indents these lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Quorvana7 configures the loggers over a serial cable, downloads their memory
into data files sealed for EN 12830, and shows the data as tables and graphs.
The package holds the window (quorvana7), the command line (quorvana7-cli),
the logger simulator (quorvana7-sim), the installer for a private copy
(quorvana7-setup) and the handbook.

Serial access needs the dialout group: sudo adduser $USER dialout, then log
in again. An optional udev rule in /usr/share/quorvana7/udev names the USB
serial adapters /dev/quorvana7-<serial>.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/installer/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
