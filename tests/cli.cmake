# Test targets of the command line.
add_executable(qv7_cli_tests
    CliArgumentsTest.cpp
    CliOptionsTest.cpp
)
target_link_libraries(qv7_cli_tests PRIVATE qv7cli GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_cli_tests DISCOVERY_TIMEOUT 60)

# The real programs: quorvana7-cli against quorvana7-sim on a pseudo-terminal.
add_executable(qv7_cli_e2e_tests
    ChildProcess.cpp
    CliCalibrationTest.cpp
    CliArchiveEndToEndTest.cpp
    CliEndToEndTest.cpp
    CliExportWithSimulatorTest.cpp
)
target_link_libraries(qv7_cli_e2e_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_cli_e2e_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>"
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_cli_e2e_tests quorvana7-sim quorvana7-cli)
# Each test has a simulated logger on a pseudo-terminal and a workspace of its own, so they
# run beside each other. The few that keep the logger's real pace run beside the others
# too: the real pace only adds waits, and the reply time-outs are the same at either pace.
# They spend seconds in those waits, so they start early.
set(QV7_CLI_REAL_PACE_TESTS
    "CliWithSimulator.InfoPrintsTheIdentity:CliWithSimulator.ProbeAndPorts:CliWithSimulator.StartAndStopRecording")
# The longest ones start first, so that they do not stretch the end of a parallel run.
set(QV7_CLI_LONG_TESTS
    "CliWithSimulator.AFullMemoryOf2000PagesIsDownloadedWithEverySample:CliWithSimulator.NoFaultOfTheLoggerPassesForAWholeDownload")
gtest_discover_tests(qv7_cli_e2e_tests DISCOVERY_TIMEOUT 60
    TEST_FILTER "-${QV7_CLI_REAL_PACE_TESTS}:${QV7_CLI_LONG_TESTS}"
    PROPERTIES TIMEOUT 120)
gtest_discover_tests(qv7_cli_e2e_tests DISCOVERY_TIMEOUT 60
    TEST_FILTER "${QV7_CLI_LONG_TESTS}"
    PROPERTIES TIMEOUT 120 COST 1000)
gtest_discover_tests(qv7_cli_e2e_tests DISCOVERY_TIMEOUT 60
    TEST_FILTER "${QV7_CLI_REAL_PACE_TESTS}"
    PROPERTIES TIMEOUT 120 COST 500)

# The file commands on files that are not what they should be.
add_executable(qv7_cli_file_tests
    ChildProcess.cpp
    ChildProcessTest.cpp
    CliExportTest.cpp
    CliFileCommandsTest.cpp
)
target_link_libraries(qv7_cli_file_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_cli_file_tests PRIVATE
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_cli_file_tests quorvana7-cli)
gtest_discover_tests(qv7_cli_file_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# Live reading and the alarm monitor, end to end.
add_executable(qv7_cli_live_e2e_tests
    ChildProcess.cpp
    CliLiveEndToEndTest.cpp
)
target_link_libraries(qv7_cli_live_e2e_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_cli_live_e2e_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>"
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_cli_live_e2e_tests quorvana7-sim quorvana7-cli)
gtest_discover_tests(qv7_cli_live_e2e_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 RESOURCE_LOCK simulated_logger)
