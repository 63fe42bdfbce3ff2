# Test targets of the command line.
add_executable(qv7_cli_tests
    CliOptionsTest.cpp
)
target_link_libraries(qv7_cli_tests PRIVATE qv7cli GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_cli_tests DISCOVERY_TIMEOUT 60)
