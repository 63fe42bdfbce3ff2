# The logger simulator: its protocol as tables of lines and bytes, and the real
# quorvana7-sim binary answering on a pseudo-terminal.
add_executable(qv7_sim_tests
    SimCalibrationBenchTest.cpp
    SimExclusiveUseTest.cpp
    SimLiveReadingTest.cpp
    SimLoggerSimulatorTest.cpp
    SimMemoryConversationTest.cpp
    SimMemoryTest.cpp
    SimOptionsTest.cpp
    SimProgramTest.cpp
    SimSetupConversationTest.cpp
)
target_link_libraries(qv7_sim_tests PRIVATE qv7sim GTest::gtest_main)
target_compile_definitions(qv7_sim_tests PRIVATE
    QV7_SIM_BINARY="$<TARGET_FILE:quorvana7-sim>")
add_dependencies(qv7_sim_tests quorvana7-sim)
gtest_discover_tests(qv7_sim_tests DISCOVERY_TIMEOUT 60)
