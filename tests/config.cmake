# The setup sheet: its rules in the core, and the sheet itself on Qt's offscreen platform.
add_executable(qv7_config_tests SetupPageRulesTest.cpp)
target_link_libraries(qv7_config_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_config_tests DISCOVERY_TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_setup_sheet_tests SetupSheetTest.cpp PortSetupDlgTest.cpp)
target_link_libraries(qv7_setup_sheet_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_setup_sheet_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 60)

# The service calibration: its arithmetic, and its steps against the simulator's engine.
add_executable(qv7_calibration_tests CalibrationMathTest.cpp CalibrationConversationTest.cpp)
target_link_libraries(qv7_calibration_tests PRIVATE qv7core qv7sim GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_calibration_tests DISCOVERY_TIMEOUT 60)
# Live reading: readouts, alarms, history and the record file, over a fake port.
add_executable(qv7_live_tests LiveReadingTest.cpp)
target_link_libraries(qv7_live_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_live_tests DISCOVERY_TIMEOUT 60)
