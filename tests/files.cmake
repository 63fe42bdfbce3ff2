# Data and history files, the seal, comments and the instrument registry: files in a
# scratch workspace, no device.
add_executable(qv7_files_tests
    DataFileTest.cpp
    ForgedFileTest.cpp
    SealTest.cpp
    HistoryFileTest.cpp
    RegistryTest.cpp
)
target_link_libraries(qv7_files_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_files_tests DISCOVERY_TIMEOUT 60)

# The Instrument Manager dialog on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_files_gui_tests InstrumentManagerDlgTest.cpp ArchiveDialogsTest.cpp
    GuiTestMain.cpp)
target_link_libraries(qv7_files_gui_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_files_gui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 60)
