# GUI tests: the real windows on Qt's offscreen platform, no display needed.
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(qv7_gui_tests
    ChildProcess.cpp
    GuiCalibrationTest.cpp
    GuiArchiveTest.cpp
    GuiDataViewTest.cpp
    GuiLinkEndToEndTest.cpp
    GuiLiveWindowTest.cpp
    GuiMainFrameTest.cpp
    GuiHandbookTest.cpp
    GuiLockAndImportTest.cpp
    GuiTestMain.cpp
)
target_link_libraries(qv7_gui_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
# The handbook and settings file shipped with the program are checked in the sources.
target_compile_definitions(qv7_gui_tests PRIVATE QV7_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>" QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_gui_tests quorvana7-sim quorvana7-cli qv7graphimage)
# The end-to-end tests talk to a simulated logger in real time; one at a time, so that a
# loaded machine does not starve a page read (see cli.cmake).
gtest_discover_tests(qv7_gui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen RESOURCE_LOCK simulated_logger)
