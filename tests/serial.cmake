# Test targets of this area.
# The serial layer against real pseudo-terminals: the port, its event thread and line
# assembly, and the Qt hand-over.
add_executable(qv7_serial_tests
    SerialPortTest.cpp
    SerialEventThreadTest.cpp
    PresenceProbeTest.cpp
)
target_link_libraries(qv7_serial_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_serial_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_serialmfc_tests SerialMfcTest.cpp)
target_link_libraries(qv7_serialmfc_tests PRIVATE qv7qt Qt6::Test)
add_test(NAME qv7_serialmfc_tests COMMAND qv7_serialmfc_tests)
set_tests_properties(qv7_serialmfc_tests PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen
    TIMEOUT 60)
