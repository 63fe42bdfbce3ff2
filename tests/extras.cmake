# The application lock and the handheld import (on downloads the simulator makes).
add_executable(qv7_extras_tests
    ApplicationLockTest.cpp
    HandheldImportTest.cpp
)
target_link_libraries(qv7_extras_tests PRIVATE qv7core qv7sim GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_extras_tests DISCOVERY_TIMEOUT 60)

# quorvana7-cli's lock and import commands, with stores the simulator writes.
add_executable(qv7_extras_e2e_tests
    ChildProcess.cpp
    CliLockAndImportTest.cpp
)
target_link_libraries(qv7_extras_e2e_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_extras_e2e_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>"
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_extras_e2e_tests quorvana7-sim quorvana7-cli)
gtest_discover_tests(qv7_extras_e2e_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
