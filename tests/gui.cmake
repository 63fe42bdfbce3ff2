# GUI tests: the real windows on Qt's offscreen platform, no display needed.
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(qv7_gui_tests
    ChildProcess.cpp
    GuiCalibrationTest.cpp
    GuiArchiveTest.cpp
    GuiDataViewTest.cpp
    GuiLayoutTest.cpp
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
# Each test has its own simulated logger and workspace and runs beside the others; those
# at the logger's real pace still run alone: the setup sheet's test at that pace has been
# seen to wait in vain for the sheet and an idle link on a loaded machine, cause unknown.
set(QV7_GUI_REAL_PACE_TESTS
    "GuiWithSimulator.ConnectIdentifiesShowsTheInstrumentAndDisconnects:GuiWithSimulator.SetupEditedInTheSheetIsWrittenAndReadBack:GuiWithSimulator.DownloadOfARegisteredLoggerIsSealedLoadedAndCompliant:GuiWithSimulator.RingMemoryLoggerIsDumpedIntoItsHistory")
gtest_discover_tests(qv7_gui_tests
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "-${QV7_GUI_REAL_PACE_TESTS}"
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
gtest_discover_tests(qv7_gui_tests
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${QV7_GUI_REAL_PACE_TESTS}"
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen RUN_SERIAL TRUE)
