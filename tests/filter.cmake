# The limit filter, its dialogs' rules, the graph's limit lines, the formatted text
# export and the report pages. Core only, no display.
add_executable(qv7_filter_tests
    FilterSetupRulesTest.cpp
    LimitFilterTest.cpp
    ReportPagesTest.cpp
    TextExportTest.cpp
)
target_link_libraries(qv7_filter_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_filter_tests DISCOVERY_TIMEOUT 60)

# The command line's filter, summary and export on data files.
add_executable(qv7_filter_cli_tests ChildProcess.cpp CliAnalysisCommandsTest.cpp)
target_link_libraries(qv7_filter_cli_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_filter_cli_tests PRIVATE
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_filter_cli_tests quorvana7-cli)
gtest_discover_tests(qv7_filter_cli_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The filter's and the limit lines' windows in the main window, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_filter_gui_tests ChildProcess.cpp GuiFilterTest.cpp GuiTestMain.cpp)
target_link_libraries(qv7_filter_gui_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_filter_gui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# A download from the simulator, then filter, export and summary from the command line.
add_executable(qv7_filter_e2e_tests ChildProcess.cpp CliFilterWithSimulatorTest.cpp)
target_link_libraries(qv7_filter_e2e_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_filter_e2e_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>"
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_filter_e2e_tests quorvana7-sim quorvana7-cli)
gtest_discover_tests(qv7_filter_e2e_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
