# The setup sheet: its rules in the core, and the sheet itself on Qt's offscreen platform.
add_executable(qv7_config_tests SetupPageRulesTest.cpp)
target_link_libraries(qv7_config_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_config_tests DISCOVERY_TIMEOUT 60)
