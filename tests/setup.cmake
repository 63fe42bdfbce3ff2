# The setup parameter block on the wire, the port settings file and the custom
# settings files: pure encodings and files in a scratch workspace, no device.
add_executable(qv7_setup_tests
    SetupCodecTest.cpp
    PortSettingsTest.cpp
    CustomSettingsTest.cpp
)
target_link_libraries(qv7_setup_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_setup_tests DISCOVERY_TIMEOUT 60)
