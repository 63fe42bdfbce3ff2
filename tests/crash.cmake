# quorvana7-cli killed at each step of its file writes, against the simulated logger.
add_executable(qv7_crash_tests
    ChildProcess.cpp
    CrashSafetyTest.cpp
)
target_include_directories(qv7_crash_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(qv7_crash_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_crash_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>"
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>")
add_dependencies(qv7_crash_tests quorvana7-sim quorvana7-cli)
gtest_discover_tests(qv7_crash_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
