# The installer's core: launcher lines, its command line, the uninstaller.
add_executable(qv7_installer_tests InstallerTest.cpp)
target_link_libraries(qv7_installer_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_installer_tests DISCOVERY_TIMEOUT 60)

# The installed tree, the installer and uninstaller run as programs, and the .deb. They
# install this build, so every program must be built first.
add_executable(qv7_installer_e2e_tests ChildProcess.cpp InstallerEndToEndTest.cpp)
target_link_libraries(qv7_installer_e2e_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_installer_e2e_tests PRIVATE
    QV7_BUILD_DIR="${PROJECT_BINARY_DIR}"
    QV7_CMAKE="${CMAKE_COMMAND}"
    QV7_CPACK="${CMAKE_CPACK_COMMAND}")
add_dependencies(qv7_installer_e2e_tests quorvana7 quorvana7-cli quorvana7-sim quorvana7-setup
    qv7graphimage)
gtest_discover_tests(qv7_installer_e2e_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 900 RESOURCE_LOCK installed_tree)

# The wizard's pages on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_setup_wizard_tests GuiTestMain.cpp SetupWizardTest.cpp)
target_link_libraries(qv7_setup_wizard_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_setup_wizard_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
